#pragma once

#include "game/foundation/settings/game_settings.h"
#include "game/ui/controls/button_command.h"

// Buttons that choose what is to be played, and labels that show the choice or the result.

namespace platform {
class SpriteFont;
}  // namespace platform

namespace game {

class ConditionalText;
class CustomizationManagerBehaviour;
class Label;
class TotalComments;

class SetGameDifficultyCommand : public ButtonCommand {
public:
    GameDifficulty gameDifficulty = GameDifficulty::Normal;

protected:
    void HandlePressed(Button&) override;
};

/// Also when the mode is chosen already: its configuration is loaded again and the change announced.
class SetGameModeCommand : public ButtonCommand {
public:
    GameMode gameMode = GameMode::Template;

protected:
    void HandlePressed(Button&) override;
};

/// Chooses the mode, and on the very first start goes on at once into the mode's first open level.
class SetGameModeAndTryStartGameCommand : public SetGameModeCommand {
protected:
    void HandlePressed(Button& button) override;
};

class SetVehicleTypeCommand : public ButtonCommand {
public:
    VehicleType vehicleType = VehicleType::Car0;

protected:
    void HandlePressed(Button&) override;
};

/// What a mode is called on screen.
struct GameModeDisplay {
    GameMode gameMode = GameMode::Template;
    std::string displayName;
};

/// Shows the chosen game mode, by its display name or else by its own name.
class SetGameModeName : public Component {
public:
    Ref<Label> label;  ///< None: the one on this object.
    std::vector<GameModeDisplay> displayNames;

private:
    void OnFirstFrame() override;
    void Show(GameMode mode);
};

/// Shows the level's number and mode ("7 | Sandbox" for level07) once its vehicle is there; a level name without a
/// number as it is.
class SetLevelName : public Component {
public:
    Ref<Label> label;  ///< None: the one on this object.

    static std::string DisplayName(const std::string& levelName, GameMode mode);

private:
    void OnFirstFrame() override;
    void Show();
};

/// Shows the garage's vehicle: its name, its tier and its rating, again after each purchase.
class SetGarageVehicleName : public Component {
public:
    Ref<Label> label;             ///< None: the one on this object.
    Ref<Label> tier;              ///< None: `label`, which then keeps the name.
    Ref<SpriteFont> ratingLabel;  ///< Optional; written only while the customization's tuning is there.
    // Carried for the card's layout; nothing here drives them yet.
    std::string iap;  ///< The store item that sells the vehicle.
    Ref<Object> locked, upgradesButton, cost;
    Ref<Label> costLabel;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void ShowCurrent();
    void Show(VehicleType type);

    Ref<CustomizationManagerBehaviour> tuningModule_;  ///< Holds the tuning that the rating is read beside.
};

/// At the end of a level, comments on the time it took, penalties included.
class SetTimeComment : public Component {
public:
    Ref<ConditionalText> conditionalText;  ///< None: the one on this object.
    Ref<Label> label;                      ///< None: the one on this object.

    /// Shows the comment on the finished level's time. The end screen calls it, as its window may open only after the
    /// level's end.
    void Show();

private:
    void OnFirstFrame() override;
    void Take();
};

/// At the end of a level, comments on the final score and the stars it earned.
class SetTotalComment : public Component {
public:
    Ref<TotalComments> conditionalText;  ///< None: the one on this object.
    Ref<Label> label;                    ///< None: the one on this object.

    /// Shows the comment on the finished level's score. The end screen calls it when it shows the score, as its window
    /// may open only after the level's end.
    void Show();

private:
    void OnFirstFrame() override;
    void Take();
};

}  // namespace game
