#pragma once

#include "game/ui/controls/button_command.h"

namespace platform {
class SpriteFont;
}

namespace game {

class IScore;
class Label;
class StandingFrame;
class StarsVisualization;
class SetTimeComment;
class SetTotalComment;

/// The window "EndScreen" that follows every run: whether it succeeded, the place it earned, the score, time and stars,
/// the standings, and the coins it pays with and without the present reward multiplier. Its buttons claim the reward,
/// leave without it, or play again.
class EndScreen : public Component {
public:
    static constexpr std::string_view menuName = "EndScreen";

    Ref<SpriteFont> positionLabel;  ///< The place, as "1ST".
    std::vector<Ref<Label>> rewardLabels;
    std::vector<Ref<Label>> multipliedRewardsLabes;
    Ref<Label> levelTypeLabel;
    std::vector<Ref<Object>> levelIcons;  ///< Named after the kinds of race; the present one is shown.
    Ref<StandingFrame> playerStandingFrame;
    std::vector<Ref<StandingFrame>> standingFrames;  ///< The other lines, from the top.
    std::vector<Ref<Object>> elementsSuccess;
    std::vector<Ref<Object>> elementsFailed;
    // What the run's score shows. Each may be left out.
    Ref<Label> scoreLabel;
    Ref<Label> timeLabel;
    Ref<StarsVisualization> stars;               ///< Its first `StarCount` medals are played.
    std::vector<Ref<Object>> elementsHighscore;  ///< Shown when the run beat the best.
    Ref<SetTotalComment> comment;                ///< Says what its comments make of the score and stars.
    /// Shown in the place of `comment` after a race that was won: a race's points count its place or its time left,
    /// far below the scores that those comments praise.
    Ref<SetTimeComment> timeComment;
    std::vector<Ref<Object>> buttons;  ///< Along the foot of the card. Those shown are spread about its middle.
    float buttonSpacing = 24.5f;       ///< From the middle of one button to the next, in units.
    Ref<Label> keptLabel;  ///< After a failed run, the coins it picked up, which the player keeps. May be left out.

    float baseReward = 0;
    int reward = 0;        ///< What `ClaimReward` pays.
    bool blockAd = false;  ///< The map's advert is skipped at the next return.

    /// The place of a star count: three stars are first, none fourth.
    static int PlaceOf(int stars) { return 4 - stars; }

    /// Pays the reward, marks the race as done and goes back to the map.
    void ClaimReward();
    void ReturnToMenu();
    void Restart();

private:
    void OnFirstFrame() override;
    void HandleEndGameAnimationStarted();
    void HandleGameFinished();
    void SetUp();
    void ShowResult(bool success, int place);
    void ShowComment(bool success);
    void ShowScore();
    /// The scored time of a run that succeeded; a failed run is never scored, so its time is the time it lasted.
    float RunTime() const;
    static std::string ScoreText(const IScore& score);
    void ShowStandings(int place);
    void HandleRewardMultiplierChanged();
    void ShowRewards();
    /// Waits for the end of the frame, so that buttons that follow the level's end have shown or hidden themselves.
    Routine ArrangeButtons();

    float endTime_ = 0;  ///< The run's time when its end began.
};

/// Puts one of the end screen's operations on a button.
class EndScreenCommand : public ButtonCommand {
public:
    enum class Action { ClaimReward, ReturnToMenu, Restart };

    Ref<EndScreen> endScreen;  ///< None: the first in the scene.
    Action action = Action::ClaimReward;

protected:
    void HandlePressed(Button&) override;
};

}  // namespace game
