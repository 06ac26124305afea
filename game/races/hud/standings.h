#pragma once

#include "game/races/missions/mission_manager.h"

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
    /// Empty without a value label.
    std::string LabelText() const;
    void SetLabelText(std::string_view text);
    Ref<Label> CurrentLabel() const { return currentLabel_; }

private:
    std::string playerName_;
    int place_ = 0;
    Ref<Label> currentLabel_;
};

/// The race HUD's standings, which the end screen reads.
class ShowStanding : public Component {
public:
    /// The lines, the player's first.
    static inline RunLocal<std::vector<Ref<StandingFrame>>> StandingFrames;
    /// The player's value text for the present race; none outside races.
    static inline RunLocal<std::function<std::string()>> ScoreFunction;
};

}  // namespace game
