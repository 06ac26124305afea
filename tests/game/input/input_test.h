#pragma once

#include "game/input/player_input.h"
#include "platform/input/input_feed.h"
#include "tests/support/engine_test.h"

namespace game {

/// A test with the GUI's camera and touches. The screen is 1280 by 720 pixels, ten to the unit.
class InputTest : public EngineTest {
public:
    InputTest() { SpawnGui(); }

    void SpawnGui() {
        Spawn(
            R"({"name": "Gui", "components": {"DragObserver": {"layerMask": ["GUI", "GUIInvisible"], "cam": "Camera"}},
            "children": [{"name": "Camera", "position": [0, 0, -100], "components": {
                "Camera": {"orthographic": true, "orthographicSize": 36, "cullingMask": ["GUI"]}}}]})");
    }

    /// Puts a template of the HUD in mid-screen.
    Object& Place(const std::string& path) {
        Object& placed = Spawn(R"({"layer": "GUI", "include": "Prefabs/Hud/)" + path + R"("})");
        RunFrames(2);
        return placed;
    }

    /// Puts the finger down, or moves it, in units from mid-screen.
    void FingerAt(float x, float y) {
        InputFeed::PlaceFinger(1, Vector2(640 + x * 10, 360 + y * 10));
        RunFrames(2);
    }

    void Lift() {
        InputFeed::LiftFinger(1);
        RunFrames(2);
    }

    PlayerInput& input = PlayerInput::Instance();
};

}  // namespace game
