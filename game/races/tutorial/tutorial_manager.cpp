/*
 * Leads the player along a stored step number: a first lesson, the choice of a car, two more
 * lessons, then the garage. SelectState turns the number into a loaded scene. For a lesson, the
 * level's load opens the lesson's menu, and its end screen either repeats the step or completes
 * it; both lead back to SelectState. The choice of a car has no end screen and is completed by a
 * call from outside. The manager is held in the run's state until Dispose gives it up, and
 * Instance() is null from then on.
 */
#include "game/races/tutorial/tutorial_manager.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/settings/pref_names.h"
#include "game/foundation/startup/routine_host.h"
#include "game/garage/config/garage_config.h"
#include "game/input/steering/steering_options_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/races/rotation/rotation_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_loader.h"

namespace game {

namespace {

struct TutorialRun {
    int state = -1;  ///< Not read yet.
    std::shared_ptr<TutorialManager> manager;
};

RunLocal<TutorialRun> run;

// The parameter holds a reference inside the suspended routine, so the manager outlives the call
// to Dispose by a frame.
Routine KeepUntilNextFrame(std::shared_ptr<TutorialManager> manager) {
    co_await NextFrame();
    manager.reset();
}

constexpr std::string_view kEndScreen = "EndScreen";

std::string StateKey() { return std::string(EnumName(PrefNames::FirstAppInit)); }

}  // namespace

int TutorialManager::TutorialState() {
    // Read from the preferences once and then answered from memory; a player with no stored value
    // gets 0, the first lesson.
    if (run->state < 0) run->state = RemotePrefsAgent::GetInt(StateKey(), 0);
    return run->state;
}

void TutorialManager::SetTutorialState(int state) {
    run->state = state;
    RemotePrefsAgent::SetInt(StateKey(), state);
}

TutorialManager* TutorialManager::Instance() { return run->manager.get(); }

void TutorialManager::Initialize() {
    run->manager = std::make_shared<TutorialManager>();
    KalderSceneManager::LoadKalderSceneAdditive(kSceneName);
    RoutineHost::HostRoutine(SelectAfterAFrame());
}

Routine TutorialManager::SelectAfterAFrame() {
    co_await NextFrame();
    // The manager may have been given up during that frame, so it is looked up again here.
    if (TutorialManager* manager = Instance()) manager->SelectState();
}

void TutorialManager::SelectState() {
    MenuManager::Instance().OpenMenu(LevelLoader::kLoadingMenu);
    switch (TutorialState()) {
        case 0: return LoadTutorialLevel("tutorial01", "Tutorial1", static_cast<int>(SteeringSetupName::Car));
        case 1:
            Time::SetScale(1);
            KalderSceneManager::LoadSceneStatic(std::string(kChoiceSceneName));
            MenuManager::Instance().OpenMenu("SelectVehicle");
            GarageConfigDataManager::Instance().Config().SetCurrentVehicleType(VehicleType::Car0);
            MenuManager::Instance().OpenMenu("SelectVehiclePopup");
            return;
        case 2: return LoadTutorialLevel("tutorial02", "Tutorial2", static_cast<int>(SteeringSetupName::Car));
        case 3: return LoadTutorialLevel("tutorial03", "Tutorial3", static_cast<int>(SteeringSetupName::Car_Handbrake));
        case kLessonsDone:
            if (const Ref<RotationManager> rotation = RotationManager::Instance()) {
                rotation->GetRandomRaceSet();
            } else {
                // The rotation lives in the menu scene: it hands the first tutorial races out when it starts there.
            }
            LevelLoader::LoadLevel(KalderSceneManager::GarageSceneName());
            return Dispose();
        default: return Dispose();
    }
}

void TutorialManager::LoadTutorialLevel(std::string levelName, std::string_view menuName, int steeringSetup) {
    LevelSettings& chosen = GameSettings::Instance().levelSettings;
    chosen.SetLevelName(std::move(levelName));
    chosen.SetGameMode(GameMode::Tutorial);
    chosen.SetVehicleType(GarageConfigDataManager::Instance().Config().CurrentVehicleType());
    LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());

    // Dropped before subscribing, because a repeated or following lesson comes through here again,
    // and a second subscription would handle one end screen twice.
    MenuManager::Instance().MenuOpen.UnsubscribeAll(this);
    MenuManager::Instance().MenuOpen.Subscribe(this, &TutorialManager::HandleMenuOpen);
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.UnsubscribeAll(this);
        session->LevelLoaded.Subscribe(this, &TutorialManager::HandleLevelLoaded);
    } else {
        // The session may not exist until the game scene has loaded, so HandleSessionInit
        // subscribes to its load later.
        GameManager::InstanceInit->Subscribe(this, &TutorialManager::HandleSessionInit);
    }
    // Copied into a string because the action runs after this call has returned, when the text
    // behind the view may be gone.
    const std::string menu(menuName);
    waitForLevelLoaded_ = [menu, steeringSetup] {
        MenuManager::Instance().OpenMenu(menu);
        if (const Ref<SteeringOptionsManager> steering = SteeringOptionsManager::Instance()) {
            steering->SetSetup(static_cast<SteeringSetupName>(steeringSetup));
        }
    };
}

void TutorialManager::HandleSessionInit() {
    GameManager::InstanceInit->UnsubscribeAll(this);
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.Subscribe(this, &TutorialManager::HandleLevelLoaded);
    }
}

void TutorialManager::HandleLevelLoaded() {
    if (!waitForLevelLoaded_) return;
    // Moved out and cleared before it runs, so each LoadTutorialLevel opens its menu once: a later
    // load of the same level finds no action and returns above.
    const std::function<void()> action = std::move(waitForLevelLoaded_);
    waitForLevelLoaded_ = nullptr;
    action();
}

void TutorialManager::HandleMenuOpen(MenuWindow& window) {
    if (window.Owner().Name() != kEndScreen) return;
    // A player who left a lesson for the menu ends other levels: their end screens are theirs.
    if (GameSettings::Instance().levelSettings.GetGameMode() != GameMode::Tutorial) return;
    // Listening ends before the menus change and the next step is selected; LoadTutorialLevel
    // subscribes again if that step is a lesson.
    MenuManager::Instance().MenuOpen.UnsubscribeAll(this);
    MenuManager::Instance().CloseMenu(kEndScreen, false);
    // A lesson counts only when it was driven to its end: a crash given up or a run out of time offers it again.
    const Ref<GameManager> session = GameManager::Instance();
    if (session && session->GetGameResult() != GameResult::Finished) return RepeatTutorialState();
    CompleteTutorialState();
}

void TutorialManager::RepeatTutorialState() {
    Log::Info("Repeating tutorial state: {}", TutorialState());
    SelectState();
}

void TutorialManager::CompleteTutorialState() {
    Log::Error("Finished tutorial state: {}", TutorialState());
    // Completing step 1 stores 2, and SelectState then loads tutorial02. The save comes before
    // that, so a player who quits during the load resumes at the new step.
    SetTutorialState(TutorialState() + 1);
    RemotePrefsAgent::Save();
    Log::Error("Selecting state: {}", TutorialState());
    SelectState();
}

// The events hold a pointer to this object and would call into it after its end, so the
// subscriptions to menus, session start and level load are dropped before the reference is given
// up. Moving run->manager out makes Instance() null at once, although the object itself lives on
// for a frame.
void TutorialManager::Dispose() {
    Time::SetScale(1);
    MenuManager::Instance().MenuOpen.UnsubscribeAll(this);
    GameManager::InstanceInit->UnsubscribeAll(this);
    if (const Ref<GameManager> session = GameManager::Instance()) session->LevelLoaded.UnsubscribeAll(this);
    Scenes::Unload(kSceneName);
    // The last reference may be the caller's: keep the object until the frame's work is done.
    RoutineHost::HostRoutine(KeepUntilNextFrame(std::move(run->manager)));
}

}  // namespace game
