#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/ui/controls/button.h"
#include "platform/debug_gui/gui_style.h"

// Tools for the game's developers and testers, which a player does not come across.

namespace game {

/// A hidden prompt: five touches in the screen's corners, on one menu, open buttons that wipe the player's data or make
/// the SDK reload its remote configuration.
class DevGUITools : public ComponentSingleton<DevGUITools> {
public:
    std::string testConfigNameAppendix = "_Test";  ///< Put after the configuration's address for the test one.
    std::string localParameterUrlKey = "xmlUrl";   ///< The local parameter that holds that address.
    std::vector<std::string> promptButtonsQX = {"QX 1", "QX 2"};
    std::vector<std::string> promptButtons = {"Clear"};
    std::string allowedMenuName = "Shop";  ///< The only menu on which the touches count.

    /// Reads the remote switch and measures the corners. Start-up calls it once the SDK is ready.
    void Init();
    /// Feeds one finished touch, in pixels from the bottom left, into the code.
    void ProcessTouch(Vector2 touchPosition);
    void OpenDevPrompt();
    bool IsConsoleOpen() const { return isConsoleOpen; }

private:
    /// The corners of the code in their order: 0 bottom left, 1 bottom right, 2 top left, 3 top right.
    static constexpr int kCode[] = {2, 3, 1, 3, 2};

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnDebugGui() override;
    void HandleLoadSceneFinished(const std::string& sceneName);
    void ButtonView(int button, const std::vector<std::string>& buttons, void (DevGUITools::*buttonAction)(int));
    void ButtonAction(int value);
    void QXButtonAction(int value);

    GuiSize buttonOptions;
    bool isCorrectScene = false;
    bool disableDevConfig = false;
    bool isConsoleOpen = false;
    int lastTouchID = 0;
    std::vector<Rect> screenRects;
};

/// Shows its object only when the remote configuration allows developer-only objects.
class ShowOnCanDisableGUI : public Component {
private:
    void OnFirstFrame() override;
    void HandleQuorixIsReady();
};

/// Marks an object that only a debugging build would keep. Every build keeps it.
class DestroyOnNotDebug : public Component {};

}  // namespace game

namespace game {

/// Picks a level of the template mode with two arrows, leaving out the sprints and circuits, and loads it.
class TMPLvlLauncher : public Component {
public:
    int levelNumber = 0;
    GuiStyle buttonStyle, labelStyle;

    void SelectLevel(int step);
    void SetStyles();
    void LoadLevel();

private:
    void OnFirstFrame() override;
    void OnDebugGui() override;
};

}  // namespace game

namespace game {

class Label;
class SlideList;

// The developers' own race list.
namespace Developement {

/// A race of the developers' list, which loads its level when pressed.
class RaceButton : public Button {
public:
    std::string levelName;
    GameMode gameMode = GameMode::Template;
    Ref<Label> levelNameLabel, raceTypeLabel, difficultyLabel;

protected:
    void OnButtonUp() override;
};

/// Fills a list with a heading for each game mode and a button for each of its levels that is no sprint, circuit or
/// drag race.
class RaceListManager : public Component {
public:
    Ref<Object> raceButtonTemplate;
    Ref<Object> modeLabel;
    Ref<SlideList> slideList;

private:
    void OnFirstFrame() override;
};

}  // namespace Developement
}  // namespace game
