#pragma once

#include "game/ui/touch/drag_observer.h"
#include "platform/input/input_feed.h"
#include "platform/render/camera.h"
#include "tests/support/engine_test.h"
#include "tests/support/player_profile.h"

namespace game {

/// A test with the common scene's camera, dispatcher, veils and windows, and fingers that work in GUI units.
class GuiTest : public EngineTest {
public:
    GuiTest() { LoadGui(); }

    void LoadGui() {
        PassFirstRunLessons();
        Scenes::Load("common");
        RunSeconds(0.2);  // A button takes no release within its tween's length of the launch.
    }

    /// Spawns a template of the kit on the GUI's layer. `members` is more of the object's JSON.
    Object& SpawnKit(std::string_view kit, std::string_view members) {
        Object& object = Spawn(fmt::format(R"({{"include": "Prefabs/Gui/{}", "layer": "GUI", {}}})", kit, members));
        RunFrames();
        return object;
    }

    void Place(Vector2 at, int finger = 0) {
        InputFeed::PlaceFinger(finger, DragObserver::Instance()->Cam()->WorldToScreenPoint(Vector3(at)).XY());
        RunFrames();
    }

    void Lift(int finger = 0) {
        InputFeed::LiftFinger(finger);
        RunFrames();
    }

    void Tap(Vector2 at) {
        Place(at);
        Lift();
    }

    void Tap(const Object& object) { Tap(object.Position().XY()); }

    /// What has been added to `heard` since the last call.
    std::vector<std::string> TakeHeard() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};

}  // namespace game
