/*
 * Gives developers hidden commands and shortcuts into levels. Five finished touches on the right
 * corners, made on one menu of the menu scene, raise a flag that makes the debug GUI draw buttons
 * for wiping the player's data or refreshing the remote configuration. Until start-up has called
 * `Init`, the corner list is empty and no touch counts. The level picker and the race list work
 * apart from that prompt: both write the chosen level, mode and difficulty into the shared game
 * settings first and only then load the game scene, which the settings have to describe by that
 * time.
 */
#include "game/audio_performance/developer/dev_gui_tools.h"

#include <filesystem>

#include "game/audio_performance/after_start_up.h"
#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/garage/config/garage_config.h"
#include "game/menus/stack/menu_manager.h"
#include "game/races/levels/level_utils.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/levels/level_data_manager.h"
#include "game/session/levels/level_loader.h"
#include "game/ui/controls/disable_buttons_on_drag.h"
#include "game/ui/lists/slide_list.h"
#include "game/ui/widgets/label.h"
#include "platform/debug_gui/debug_gui.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/services/device.h"
#include "sdk/crosspromo/yarvo_more_games_window_manager.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

constexpr float kButtonShare = 0.125f;  ///< Of the screen's width and height, for each prompt button.
constexpr float kCornerShare = 0.25f;   ///< Of the screen's width, for each side of a corner square.

// An empty scene name is never the menu, even if the configured menu name is empty too.
bool IsMenuScene(std::string_view sceneName) {
    return !sceneName.empty() && sceneName == KalderSceneManager::MenuSceneName();
}

}  // namespace

// ---- The prompt

void DevGUITools::OnCreate() {
    buttonOptions = GuiSize{.width = Screen::Width() * kButtonShare, .height = Screen::Height() * kButtonShare};
    // The event covers only loads that finish after the subscription, so the scene that is already
    // current is tested here.
    isCorrectScene = KalderSceneManager::CurrentSceneEquals(KalderSceneManager::MenuSceneName());
    KalderSceneManager::LoadSceneFinished->Subscribe(this, &DevGUITools::HandleLoadSceneFinished);
}

void DevGUITools::OnDestroy() {
    // Takes the same object and method as the subscription. Without it the event would go on
    // calling an object that is gone.
    KalderSceneManager::LoadSceneFinished->Unsubscribe(this, &DevGUITools::HandleLoadSceneFinished);
}

// Overwrites the flag after each load, so leaving the menu scene stops the touches from counting.
// Steps of the code that were already entered are kept.
void DevGUITools::HandleLoadSceneFinished(const std::string& sceneName) {
    // The menu comes with its garage, and the pair goes by the garage's name.
    isCorrectScene =
        IsMenuScene(sceneName) || KalderSceneManager::SceneEquals(sceneName, KalderSceneManager::MenuSceneName());
}

void DevGUITools::Init() {
    disableDevConfig = QuorixUtil::GetRemoteParamBool("DISABLE_CONFIG_GESTURE", false);
    SetEnabled(!disableDevConfig);
    const float side = Screen::Width() * kCornerShare;
    const float right = Screen::Width() - side, top = Screen::Height() - side;
    // The order gives the corner numbers that `kCode` uses. The squares take their side from the
    // width alone: on a screen of 1000 by 600 the side is 250, the right squares start at x 750
    // and the top ones at y 350.
    const Rect corners[] = {Rect(0, 0, side, side), Rect(right, 0, side, side), Rect(0, top, side, side),
                            Rect(right, top, side, side)};
    screenRects.clear();
    // Holds one square for each step of the code, not for each corner, so a corner that the code
    // uses twice is stored twice and the index is the step.
    for (const int corner : kCode) screenRects.push_back(corners[corner]);
}

void DevGUITools::OnFrame() {
    if (disableDevConfig || !isCorrectScene) return;
    const Ref<MenuWindow> menu = MenuManager::Instance().CurrentMenu();
    if (!menu || menu->Name() != allowedMenuName) return;
    const std::vector<Touch>& touches = Input::Touches();
    // Only the first touch in the list is looked at, and only in the frame it ends, so holding a
    // finger down does not count again and again.
    if (!touches.empty() && touches.front().phase == TouchPhase::Ended) ProcessTouch(touches.front().position);
}

// `lastTouchID` is the number of steps done so far, and so the index of the square expected next.
// Top left, top right, bottom right and top right bring it to 4; top left then opens the prompt. A
// wrong touch sets it back to 0 and is not tried as a first step: top left twice gives 1, then 0.
void DevGUITools::ProcessTouch(Vector2 touchPosition) {
    if (lastTouchID >= 0 && lastTouchID < std::ssize(screenRects) && screenRects[lastTouchID].Contains(touchPosition)) {
        if (lastTouchID == std::ssize(screenRects) - 1) {
            OpenDevPrompt();
            lastTouchID = 0;
        } else {
            ++lastTouchID;
        }
    } else {
        lastTouchID = 0;
    }
}

void DevGUITools::OpenDevPrompt() {
    Log::Info("OPEN CONSOLE");
    isConsoleOpen = true;
}

void DevGUITools::OnDebugGui() {
    if (!isConsoleOpen) return;
    // A pressed button closes the prompt inside `ButtonView`, so the flag is tested before each
    // button and the rest are not drawn in that pass.
    for (int button = 0; button < std::ssize(promptButtons) && isConsoleOpen; ++button)
        ButtonView(button, promptButtons, &DevGUITools::ButtonAction);
    for (int button = 0; button < std::ssize(promptButtonsQX) && isConsoleOpen; ++button)
        ButtonView(button, promptButtonsQX, &DevGUITools::QXButtonAction);
}

// The action gets the button's position in its list, not its label. Any press closes the prompt,
// even one whose position the action ignores.
void DevGUITools::ButtonView(int button, const std::vector<std::string>& buttons,
                             void (DevGUITools::*buttonAction)(int)) {
    if (!DebugGui::Button(buttons[button], buttonOptions)) return;
    (this->*buttonAction)(button);
    isConsoleOpen = false;
}

void DevGUITools::ButtonAction(int value) {
    if (value != 0) return;
    Log::Info("DEV CMD CLEARING");
    RemotePrefsAgent::DeleteAll();
    // The folders of the player's data go; the files beside them, such as the stored settings, stay.
    const std::filesystem::path& folder = Engine::Options().profileFolder;
    // A failure to inspect or remove a folder lands in `error`, which nothing reads: that folder
    // stays, and the quit is still requested.
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.is_directory(error)) std::filesystem::remove_all(entry.path(), error);
        }
    }
    Engine::RequestQuit();
}

// Position 0 reloads the configuration from its usual place. Position 1 builds another address by
// joining the suffix to the stored one, so "cars" would become "cars_Test".
void DevGUITools::QXButtonAction(int value) {
    if (value == 0) {
        Log::Info("DEV CMD REFRESHING CONFIG");
        sdk::Quorix::RefreshConfig();
    } else if (value == 1) {
        Log::Info("DEV CMD REFRESHING TEST CONFIG: {}", testConfigNameAppendix);
        sdk::Quorix::RefreshConfig(sdk::Quorix::GetLocalParameter(localParameterUrlKey) + testConfigNameAppendix);
    }
}

// ---- Developer-only objects

void ShowOnCanDisableGUI::OnFirstFrame() {
    // In a scene that runs before the game's start-up has finished, the object stays as the scene has it.
    if (!Find::First<ApplicationInitialization>(Include::Inactive) || !ApplicationInitialization::IsInitialized())
        return;
    // Offline, the object is hidden without asking the configuration. The choice is made once, on
    // the first frame, and does not follow later changes.
    if (Device::IsOnline()) {
        HandleQuorixIsReady();
    } else {
        Owner().SetActive(false);
    }
}

void ShowOnCanDisableGUI::HandleQuorixIsReady() {
    // The default is false, so a configuration that lacks the parameter hides the object.
    Owner().SetActive(QuorixUtil::GetRemoteParamBool("CAN_DISABLE_GUI", false));
}

// ---- The level picker

namespace {

constexpr float kArrowSize = 70, kLoadWidth = 210;
constexpr int kPickerFontSize = 30;

// The picker counts through the Template mode's own list: its races are not named by number.
const std::vector<std::string>& TemplateLevels() {
    return LevelDataManager::Instance().GetLevelList(GameMode::Template);
}
// Never below 1, even for an empty list: `std::clamp` needs an upper bound that is not under its
// lower one.
int TemplateLevelCount() { return std::max(1, static_cast<int>(TemplateLevels().size())); }

// Numbers start at 1, so 1 gives the first entry. A number outside the list gives an empty name.
std::string TemplateLevelName(int number) {
    const std::vector<std::string>& levels = TemplateLevels();
    return number >= 1 && number <= std::ssize(levels) ? levels[number - 1] : std::string();
}

}  // namespace

void TMPLvlLauncher::OnFirstFrame() {
    // Starting at 0 makes the step below try level 1 first, whatever number was stored.
    levelNumber = 0;
    SelectLevel(1);
}

void TMPLvlLauncher::SelectLevel(int step) {
    // At most one round: a mode made only of sprints and circuits leaves the number where the round ends.
    const int count = TemplateLevelCount();
    for (int tries = 0; tries < count; ++tries) {
        levelNumber += step;
        if (levelNumber > count) levelNumber -= count;
        // Together with the line above, this wraps steps of one: with 12 levels, 13 becomes 1 and
        // 0 becomes 12.
        if (levelNumber < 1) levelNumber = count - levelNumber;
        const RaceType type = LevelUtils::GetRaceType(TemplateLevelName(levelNumber), GameMode::Template);
        if (type != RaceType::Sprint && type != RaceType::Circuit) return;
    }
}

// Changes copies of the skin's styles, so other debug controls keep their look. It runs again on
// each GUI pass.
void TMPLvlLauncher::SetStyles() {
    buttonStyle = DebugGui::Skin().button;
    labelStyle = DebugGui::Skin().label;
    for (GuiStyle* style : {&buttonStyle, &labelStyle}) {
        style->alignment = Anchor::Center;
        style->fontSize = kPickerFontSize;
    }
}

void TMPLvlLauncher::OnDebugGui() {
    // The picker belongs to the menu: it is not drawn, nor pressed, through the more-games window above it.
    if (sdk::YarvoMoreGamesWindowManager::IsShown()) return;
    SetStyles();
    // Leaves room so that the arrows end about mid-screen: at a height of 720 the space is 290 and
    // the row takes the next 70.
    DebugGui::Space(Screen::Height() * 0.5f - kArrowSize);
    DebugGui::Row([this] {
        const GuiSize arrow{.minWidth = kArrowSize, .minHeight = kArrowSize};
        if (DebugGui::Button("<", arrow, buttonStyle)) SelectLevel(-1);
        DebugGui::Label(std::to_string(levelNumber), arrow, labelStyle);
        if (DebugGui::Button(">", arrow, buttonStyle)) SelectLevel(1);
    });
    // `levelNumber` is public and the list may have changed, so the number is brought back into
    // range before the load button can use it.
    levelNumber = std::clamp(levelNumber, 1, TemplateLevelCount());
    // The tint also applies to controls drawn later, which is why white is set again after the
    // button.
    DebugGui::SetColor(Color(0, 1, 0));
    if (DebugGui::Button("LOAD!", GuiSize{.minWidth = kLoadWidth, .minHeight = kArrowSize}, buttonStyle)) LoadLevel();
    DebugGui::SetColor(Color::White());
}

void TMPLvlLauncher::LoadLevel() {
    LevelSettings& chosen = GameSettings::Instance().levelSettings;
    chosen.SetLevelName(TemplateLevelName(levelNumber));
    chosen.SetGameMode(GameMode::Template);
    chosen.SetGameDifficulty(GameDifficulty::Normal);
    // A level started from within the game scene keeps the vehicle type already chosen. From
    // elsewhere the garage's current vehicle is taken.
    if (!KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GameSceneName()))
        chosen.SetVehicleType(GarageConfigDataManager::Instance().Config().CurrentVehicleType());
    LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());
}

REGISTER(TMPLvlLauncher, Component) { FIELDS(levelNumber); }

// ---- The race list

namespace Developement {

void RaceButton::OnButtonUp() {
    Button::OnButtonUp();
    LevelSettings& chosen = GameSettings::Instance().levelSettings;
    chosen.SetGameMode(gameMode);
    chosen.SetLevelName(levelName);
    chosen.SetGameDifficulty(GameDifficulty::Normal);
    chosen.SetVehicleType(GarageConfigDataManager::Instance().Config().CurrentVehicleType());
    LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());
    MenuManager::Instance().CloseMenu("Levels", false);
}

void RaceListManager::OnFirstFrame() {
    // The list needs both templates and its target. If one is missing, nothing is built.
    if (!slideList || !raceButtonTemplate || !modeLabel) return;
    std::vector<Ref<ListElement>> elements;
    std::vector<Ref<Button>> buttons;
    for (const GameMode mode : EnumValues<GameMode>()) {
        Object& heading = modeLabel->Clone(slideList->Owner());
        heading.SetActive(true);
        if (const Ref<Label> label = heading.GetInChildren<Label>()) label->SetText(EnumName(mode));
        if (const Ref<ListElement> element = heading.GetOrAdd<ListElement>()) elements.push_back(element);

        for (const std::string& level : LevelDataManager::Instance().GetLevelList(mode)) {
            const RaceType type = LevelUtils::GetRaceType(level, mode);
            // Drag races are left out here, though the level picker offers them.
            if (type == RaceType::Sprint || type == RaceType::Circuit || type == RaceType::Drag) continue;
            Object& made = raceButtonTemplate->Clone(slideList->Owner());
            made.SetActive(true);
            const Ref<RaceButton> button = made.GetInChildren<RaceButton>();
            if (!button) continue;
            // `OnButtonUp` reads these two fields when pressed, so they must be set on each clone.
            // The labels are optional.
            button->gameMode = mode;
            button->levelName = level;
            if (button->levelNameLabel) button->levelNameLabel->SetText(level);
            if (button->raceTypeLabel) button->raceTypeLabel->SetText(EnumName(type));
            if (button->difficultyLabel)
                button->difficultyLabel->SetText(EnumName(LevelUtils::GetRaceDifficulty(level, mode)));
            buttons.push_back(button);
            elements.push_back(made.GetOrAdd<ListElement>());
        }
    }
    // The buttons are made at run time, so they are added to those the blocker already holds.
    if (const Ref<DisableButtonsOnDrag> blocker = slideList->Owner().Get<DisableButtonsOnDrag>())
        blocker->buttons.insert(blocker->buttons.end(), buttons.begin(), buttons.end());
    // Handed over in one go, in display order: each mode's heading, then its races.
    slideList->AddElementRange(std::move(elements));
}

REGISTER(RaceButton, Button) { FIELDS(levelName, gameMode, levelNameLabel, raceTypeLabel, difficultyLabel); }
REGISTER(RaceListManager, Component) { FIELDS(raceButtonTemplate, modeLabel, slideList); }

}  // namespace Developement

// The labels are data, but the actions go by position: a renamed button keeps its action, a
// reordered one does not.
REGISTER(DevGUITools, Component) {
    FIELDS(testConfigNameAppendix, localParameterUrlKey, promptButtonsQX, promptButtons, allowedMenuName);
}
REGISTER(ShowOnCanDisableGUI, Component) {}
REGISTER(DestroyOnNotDebug, Component) {}

}  // namespace game
