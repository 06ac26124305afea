#pragma once

#include "game/races/missions/mission_manager.h"
#include "game/session/game_state.h"

namespace platform {
class SpriteFont;
}

namespace game {

class Label;

/// One line of the standings: a place, a driver and the value that the race is judged by.
class StandingFrame : public Component {
public:
    Ref<SpriteFont> placeLabel;
    Ref<Label> playerNameLablel;
    // One of these is in use, by the kind of race.
    Ref<Label> timeLabel;
    Ref<Label> driftScoreLabel;
    Ref<Label> speedTrapLabel;

    const std::string& PlayerName() const { return playerName_; }
    void SetPlayerName(std::string name);
    int Place() const { return place_; }
    void SetPlace(int place);
    /// Chooses the value label, and hides the others.
    void SetRaceType(RaceType type);
    /// The value as it was last given, empty without a value label. A speed reads in metres a second, as given, not
    /// as its label shows it in the player's unit: so another line can be given the same text and show the same.
    std::string LabelText() const;
    void SetLabelText(std::string_view text);
    Ref<Label> CurrentLabel() const { return currentLabel_; }

private:
    std::string playerName_;
    int place_ = 0;
    Ref<Label> currentLabel_;
    std::string labelText_;
};

/// The race HUD's standings: the player and three named opponents, whose lines show what each place needs. The
/// player's line moves to the place that the run would earn now. The end screen reads them.
class ShowStanding : public Component {
public:
    std::string rowTemplate;         ///< Holds a `StandingFrame`.
    Ref<StandingFrame> playerFrame;  ///< Made from the template when not set.
    float frameSpacing = -6;         ///< Units from one place to the next.
    bool animate = true;
    float animationDampening = 8;
    std::vector<Ref<Object>> raceIcons;  ///< Named after the kinds of race.
    Ref<Label> raceNameLabel;

    /// The lines, the player's first.
    static inline RunLocal<std::vector<Ref<StandingFrame>>> StandingFrames;
    /// The player's value text for the present race; none outside races.
    static inline RunLocal<std::function<std::string()>> ScoreFunction;

private:
    static constexpr int kOpponents = 3;

    void OnCreate() override;
    void OnDestroy() override;
    void OnAfterFrame() override;
    void HandleLevelLoaded();
    void HandleStateChanged(GameState state);
    Ref<StandingFrame> MakeRow();

    bool refresh_ = false;
    bool isSpecialType_ = false;
};

}  // namespace game

namespace game {

/// Shows its object only in races of one kind, or only outside them.
class ShowElementOnRaceType : public Component {
public:
    RaceType raceType = RaceType::None;
    bool stateOnRaceType = true;  ///< Whether the object shows in a race of `raceType`.

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void Apply(RaceType current);
};

}  // namespace game
