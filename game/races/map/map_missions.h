#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/ui/controls/button.h"

namespace platform {
class Sprite;
class SpriteFont;
}  // namespace platform

namespace game {

class Label;
class MenuWindow;
class MissionPanel;

/// How a race button on the map shows itself.
enum class UIElementState { None, Selected, Locked, Finished };

/// One race of the set, as a button on the city map.
class MapMenuLevel : public Button {
public:
    struct StateObject {
        UIElementState state = UIElementState::None;
        Ref<Object> target;  ///< Shown only in `state`.
    };
    struct SpriteColor {
        Ref<Sprite> sprite;
        Color color;
    };
    struct StateSpriteColors {
        UIElementState state = UIElementState::None;
        std::vector<SpriteColor> spritesColors;
    };
    struct FontColor {
        Ref<SpriteFont> font;
        Color color;
    };
    struct StateFontColors {
        UIElementState state = UIElementState::None;
        std::vector<FontColor> spriteFontsColors;
    };

    std::string levelName;
    GameMode mode = GameMode::Template;
    Ref<Label> NameLabel;                      ///< The kind of race, a word a line.
    std::vector<Ref<Object>> raceIcons;        ///< Named after the kinds of race.
    std::vector<Ref<Object>> difficultyIcons;  ///< Named after the difficulties.
    std::vector<StateObject> stateObjects;
    std::vector<StateSpriteColors> stateSpriteColors;
    std::vector<StateFontColors> stateFontColors;

    UIElementState State() const { return state_; }
    void Init(std::string name, GameMode gameMode);
    /// Only an open race takes touches; a selected one becomes the level to play.
    void SetState(UIElementState state);
    void SetColors(UIElementState state);

private:
    UIElementState state_ = UIElementState::None;
};

/// Keeps a button on the map for each race of the set, at its anchor, and opens the panel of the one picked.
class MapMissionsManager : public Component {
public:
    std::vector<Ref<Object>> anchors;  ///< Where buttons 0, 1, 2... stand.
    std::string raceButtonTemplate;    ///< Holds a `MapMenuLevel`.
    Ref<MissionPanel> selectionPanel;

    const std::vector<Ref<MapMenuLevel>>& Buttons() const { return buttons_; }
    Ref<MapMenuLevel> SelectedButton() const { return selectedButton_; }
    /// Rebuilds the buttons from the race set.
    void UpdateMissions();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleRaceFinished(const std::string& levelName);
    void HandleVehicleTypeChanged(VehicleType);
    void HandleButtonReleased(Button& released);
    void HandleMenuOpen(MenuWindow& window);

    Ref<MapMenuLevel> selectedButton_;
    std::vector<Ref<MapMenuLevel>> buttons_;
};

}  // namespace game
