/*
 * Checks that a button can detach the follow camera from its car and attach it again. A press
 * raises the button's event, the command swaps the camera's target, and CameraSettingsManager's
 * lock shows whether the camera is held. Resuming the recording after a rewind also attaches it,
 * unless the camera has been given another target meanwhile. The last test covers a second
 * command, which shows or hides its button by a remote setting.
 */
#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/car_cameras.h"
#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/startup/application_initialization.h"
#include "game/menus/commands/retry_commands.h"
#include "game/rewind/game_state_recorder.h"
#include "game/ui/controls/button.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/phone_test.h"
#include "tests/support/player_profile.h"

namespace game {
namespace {

/// The game started for real, then a follow camera on a car and the detach button beside it.
class CameraDetachTest : public PhoneTest {
public:
    // The order matters: the game must have reached the menu before the remote setting is changed,
    // and the setting, the recorder and the registered camera are in place before the command is
    // spawned.
    CameraDetachTest() {
        PassFirstRunLessons();
        Scenes::Load("loading");
        EXPECT_TRUE(RunUntil(
            [] { return ApplicationInitialization::IsInitialized() && KalderSceneManager::CurrentSceneEquals("menu"); },
            30));
        RunUntil([] { return !KalderSceneManager::IsLoading(); });
        OrderedMap<std::string, Any> diff;
        diff["CAN_DISABLE_GUI"] = Any(std::string("true"));
        sdk::RemoteConfig::Instance().UpdateConfigWithDiff(diff);

        recorder = Spawn(R"({"components": {"GameStateRecorder": {}}})").Get<GameStateRecorder>();
        // Away from the origin, so that a detached target left at zero could not pass for one at
        // the car's position.
        car = &Spawn(R"({"name": "Car", "position": [4, 0, 9]})");
        camera = Spawn(R"({"components": {"CarCameras": {}}})").Get<CarCameras>();
        camera->target = car;
        CameraSettingsManager::Instance().RegisterCarCam(camera);
        command = Spawn(R"({"include": "Prefabs/Gui/Button", "name": "Detach", "layer": "GUI",
                          "components": {"DisconnectCameraTargetCommand": {}}})")
                      .Get<DisconnectCameraTargetCommand>();
        RunFrames();
    }

    // Raises the button's event directly, so no touch or collider takes part.
    void Press() { command->Owner().Get<Button>()->ButtonUp.Raise(*command->Owner().Get<Button>()); }
    bool Locked() const { return CameraSettingsManager::Instance().isInLockedState; }

    Ref<GameStateRecorder> recorder;
    Object* car = nullptr;
    Ref<CarCameras> camera;
    Ref<DisconnectCameraTargetCommand> command;
};

TEST_F(CameraDetachTest, TwoPressesPutTheCameraBackOnTheCar) {
    ASSERT_TRUE(command->Owner().IsActiveSelf());
    Press();
    // The camera now follows a separate object placed where the car is, so detaching does not move
    // its target.
    EXPECT_EQ(camera->target->Name(), "TMPDisconnectTarget");
    EXPECT_EQ(camera->target->Position(), car->Position());
    EXPECT_TRUE(Locked());
    Press();
    EXPECT_EQ(camera->target.Get(), car);
    EXPECT_FALSE(Locked());
}

TEST_F(CameraDetachTest, ResumingTheRecordingAttachesAgainAndLetsTheCameraAim) {
    Press();
    // Rewinding alone keeps the camera detached and locked. The change back to Recording is what
    // attaches it.
    recorder->SetState(RecorderState::Rewinding);
    EXPECT_TRUE(Locked());
    recorder->SetState(RecorderState::Recording);
    EXPECT_EQ(camera->target.Get(), car);
    EXPECT_TRUE(command->isConnected);
    EXPECT_FALSE(Locked());
}

TEST_F(CameraDetachTest, ResumingTheRecordingLeavesACameraThatFollowsSomethingElse) {
    Press();
    Object& other = Spawn(R"({"name": "Other"})");
    // The target is replaced after the detach, so the command no longer finds its own object
    // there. It then leaves the camera alone and stays disconnected.
    camera->target = &other;
    recorder->SetState(RecorderState::Rewinding);
    recorder->SetState(RecorderState::Recording);
    EXPECT_EQ(camera->target.Get(), &other);
    EXPECT_FALSE(command->isConnected);
}

TEST_F(CameraDetachTest, TheCameraTargetCommandShowsOrHidesItsButtonAndNotItself) {
    // The setting is changed before each holder is spawned. The button is looked up under its own
    // holder, since the one from the first pass is still in the scene.
    for (const bool allowed : {true, false}) {
        OrderedMap<std::string, Any> diff;
        diff["CAN_DISABLE_GUI"] = Any(std::string(allowed ? "true" : "false"));
        sdk::RemoteConfig::Instance().UpdateConfigWithDiff(diff);
        Object& holder = Spawn(R"({"components": {"MoveCameraTargetCommand": {"button": "Up"}},
                                   "children": [{"include": "Prefabs/Gui/Button", "name": "Up", "layer": "GUI"}]})");
        EXPECT_TRUE(holder.IsActiveSelf()) << allowed;
        EXPECT_EQ(holder.FindChild("Up")->IsActiveSelf(), allowed);
    }
}

}  // namespace
}  // namespace game
