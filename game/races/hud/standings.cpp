#include "game/races/hud/standings.h"

#include "game/ui/widgets/label.h"
#include "platform/sprites/sprite_font.h"

namespace game {

void StandingFrame::SetPlayerName(std::string name) {
    playerName_ = std::move(name);
    if (playerNameLablel) playerNameLablel->SetText(playerName_);
}

void StandingFrame::SetPlace(int place) {
    place_ = place;
    if (placeLabel) placeLabel->text = std::to_string(place);
}

void StandingFrame::SetRaceType(RaceType type) {
    currentLabel_ = type == RaceType::Drift       ? driftScoreLabel
                    : type == RaceType::SpeedTrap ? speedTrapLabel
                                                  : timeLabel;
    for (const Ref<Label>& label : {timeLabel, driftScoreLabel, speedTrapLabel}) {
        if (label) label->Owner().SetActive(label == currentLabel_);
    }
}

std::string StandingFrame::LabelText() const { return currentLabel_ ? currentLabel_->Text() : std::string(); }

void StandingFrame::SetLabelText(std::string_view text) {
    if (currentLabel_) currentLabel_->SetText(text);
}

REGISTER(StandingFrame, Component) {
    FIELDS(placeLabel, playerNameLablel, timeLabel, driftScoreLabel, speedTrapLabel);
    type.Probe("playerName", &StandingFrame::PlayerName).Probe("place", &StandingFrame::Place);
}
REGISTER(ShowStanding, Component) {}

}  // namespace game
