/*
 * Builds and updates the standings list of a race, with the player's row first and the opponents'
 * after it. Creation makes the rows, a level load gives them names, places and target scores, and
 * each frame places the player by the stars still held and slides the rows to their places. The
 * rows and the function that yields the player's score text are shared through StandingFrames and
 * ScoreFunction, which are emptied on destruction. A separate component shows or hides its object
 * by race type.
 */
#include "game/races/hud/standings.h"

#include "game/goals/scores/i_score.h"
#include "game/races/levels/level_utils.h"
#include "game/races/missions/checkpoint_races.h"
#include "game/races/missions/drift_define.h"
#include "game/rewind/game_state_recorder.h"
#include "game/session/game_manager.h"
#include "game/ui/widgets/label.h"
#include "game/ui/widgets/text_utils.h"
#include "platform/core/text.h"
#include "platform/sprites/sprite_font.h"

namespace game {

void StandingFrame::SetPlayerName(std::string name) {
    playerName_ = std::move(name);
    if (playerNameLablel) playerNameLablel->SetText(playerName_);
}

void StandingFrame::SetPlace(int place) {
    place_ = place;
    // A negative place only orders the row and prints no number: ShowStanding uses -1 for the
    // player, -2 for the time to beat and -3 for rows it hides.
    if (placeLabel) placeLabel->text = place < 0 ? std::string() : std::to_string(place);
}

void StandingFrame::SetRaceType(RaceType type) {
    // Types numbered above 7 are treated like None and Drag: the name and all three value labels
    // are hidden.
    const bool hasValue = type != RaceType::None && type != RaceType::Drag && static_cast<int>(type) <= 7;
    const Ref<Label> chosen = !hasValue                     ? nullptr
                              : type == RaceType::Drift     ? driftScoreLabel
                              : type == RaceType::SpeedTrap ? speedTrapLabel
                                                            : timeLabel;
    // On a change of label the stored text is taken from the new label, so LabelText does not
    // return a value meant for the old one.
    if (chosen != currentLabel_) labelText_ = chosen ? chosen->Text() : std::string();
    currentLabel_ = chosen;
    if (playerNameLablel) playerNameLablel->Owner().SetActive(hasValue);
    for (const Ref<Label>& label : {timeLabel, driftScoreLabel, speedTrapLabel}) {
        if (label) label->Owner().SetActive(label == currentLabel_);
    }
}

// Gives the text as it was last set, not as it is displayed, because a label may rewrite it: a
// SpeedLabel, for one, shows a converted number.
std::string StandingFrame::LabelText() const { return currentLabel_ ? labelText_ : std::string(); }

void StandingFrame::SetLabelText(std::string_view text) {
    labelText_ = text;
    if (currentLabel_) currentLabel_->SetText(text);
}

REGISTER(StandingFrame, Component) {
    FIELDS(placeLabel, playerNameLablel, timeLabel, driftScoreLabel, speedTrapLabel);
    type.Probe("playerName", &StandingFrame::PlayerName).Probe("place", &StandingFrame::Place);
}
namespace {

bool IsSpecial(RaceType type) { return type == RaceType::TimeTrial || type == RaceType::SpecialTrial; }

// Picks the source of the player's score text once per level; the returned function is then called
// every frame. Most of these functions dereference the session, so a caller must know that it
// exists, as OnAfterFrame does. A type without a score gives null, which is shown as "N/A".
std::function<std::string()> ScoreTextFor(RaceType type) {
    switch (type) {
        case RaceType::None:
        case RaceType::Sprint:
        case RaceType::Circuit: return [] { return TextUtils::TimeFormater(GameManager::Instance()->ElapsedTime()); };
        case RaceType::SpeedTrap:
            return [] {
                const Ref<SpeedTrapDefine> trap = SpeedTrapDefine::Instance();
                // Whole in the player's unit, which the speed label rounds down to, not in metres a second.
                return fmt::format("{}", trap ? trap->VehicleAverageSpeed() : 0.0f);
            };
        case RaceType::TimeTrial:
        case RaceType::SpecialTrial:
            return [] {
                const GameManager& session = *GameManager::Instance();
                return TextUtils::TimeFormater(session.ElapsedTime() + session.PenaltyTime());
            };
        case RaceType::Drift:
            return [] {
                const Ref<DriftDefine> drift = DriftDefine::Instance();
                if (!drift) return std::string("0");
                const bool playing = GameManager::Instance()->GetGameState() == GameState::Playing;
                // While playing, only the banked score counts; in other states the pending drift
                // is added. With 1200 banked and 300 pending it reads 1200 during play and 1500
                // after.
                return TextUtils::IntFormater(std::floor(drift->Score + (playing ? 0 : drift->CurrentDriftScore)));
            };
        default: return nullptr;
    }
}

}  // namespace

Ref<StandingFrame> ShowStanding::MakeRow() {
    return Templates::Require(rowTemplate).Clone(&Owner()).Get<StandingFrame>();
}

void ShowStanding::OnCreate() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelLoaded.Subscribe(this, &ShowStanding::HandleLevelLoaded);
        session.GameStateChanged.Subscribe(this, &ShowStanding::HandleStateChanged);
    });
    std::vector<Ref<StandingFrame>>& rows = *StandingFrames;
    // Rows already in the shared list are kept, not doubled.
    if (!rows.empty()) return;
    if (!playerFrame) {
        playerFrame = MakeRow();
        playerFrame->Owner().SetName("PLAYER");
    }
    playerFrame->SetRaceType(MissionManager::CurrentRaceTypeOrNone());
    // The player starts last, which is also where a stars count of 0 puts the row.
    playerFrame->SetPlace(4);
    rows.push_back(playerFrame);
    LevelUtils::ClearUsedNames();
    for (int place = 1; place <= kOpponents; ++place) {
        const Ref<StandingFrame> row = MakeRow();
        row->SetPlace(place);
        row->SetPlayerName(LevelUtils::GetRandomAIName(true));
        row->SetRaceType(MissionManager::CurrentRaceTypeOrNone());
        rows.push_back(row);
    }
}

void ShowStanding::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.UnsubscribeAll(this);
        session->GameStateChanged.UnsubscribeAll(this);
    }
    // A list left filled would make the next OnCreate return early and keep the rows of this
    // object.
    StandingFrames->clear();
    *ScoreFunction = nullptr;
}

void ShowStanding::HandleStateChanged(GameState state) {
    // In the other states the list stands still, unless a rewind is running.
    refresh_ = state == GameState::WaitingForPlayer || state == GameState::Playing;
}

void ShowStanding::HandleLevelLoaded() {
    const RaceType type = MissionManager::CurrentRaceTypeOrNone();
    isSpecialType_ = IsSpecial(type);
    for (const Ref<Object>& icon : raceIcons) {
        if (icon) icon->SetActive(icon->Name() == EnumName(type));
    }
    *ScoreFunction = ScoreTextFor(type);
    if (raceNameLabel) raceNameLabel->SetText(ToUpper(TextUtils::SplitAtUpper(EnumName(type), '\n')));
    const Ref<GameManager> session = GameManager::Instance();
    // A restart keeps the opponents' names; any other load draws new ones.
    const bool restarting = session && session->GetGameState() == GameState::RestartingLevel;
    if (!restarting) LevelUtils::ClearUsedNames();
    std::vector<Ref<StandingFrame>>& rows = *StandingFrames;
    const std::shared_ptr<IScore> score = session ? session->Score() : nullptr;
    for (int i = 1; i < Count(rows); ++i) {
        StandingFrame& row = *At(rows, i);
        if (!restarting) row.SetPlayerName(LevelUtils::GetRandomAIName(true));
        // The type has to be set before the label text, since switching to another label replaces
        // the stored text and decides which label receives the new one.
        row.SetRaceType(isSpecialType_ ? RaceType::None : type);
        row.SetPlace(isSpecialType_ ? -3 : i);
        // Against the clock only the time to beat is raced: the other opponents' rows would be empty plates.
        row.Owner().SetActive(!isSpecialType_);
        // Scores are asked for in the reverse of the places: place 1 takes start score 3, and
        // place 3 takes start score 1.
        if (!isSpecialType_ && score) row.SetLabelText(score->GetStartScore(4 - row.Place()));
    }
    if (rows.empty()) return;
    StandingFrame& player = *rows.front();
    player.SetRaceType(type);
    player.SetPlace(isSpecialType_ ? -1 : 4);
    // Row 1, hidden by the loop above, is brought back as the time to beat. It takes start score
    // 3, the one the first place has in other races.
    if (isSpecialType_ && rows.size() > 1) {
        StandingFrame& target = *At(rows, 1);
        target.SetPlace(-2);
        target.Owner().SetActive(true);
        target.SetPlayerName("TIME TO BEAT");
        target.SetRaceType(type);
        if (score) target.SetLabelText(score->GetStartScore(3));
    }
}

void ShowStanding::OnAfterFrame() {
    const Ref<GameManager> session = GameManager::Instance();
    std::vector<Ref<StandingFrame>>& rows = *StandingFrames;
    // A rewind scrubs the run back and forth: the player's line follows the clock and the traps as they were.
    if (!session || !session->Score() || !(refresh_ || IsRewinding()) || rows.empty()) return;
    StandingFrame& player = *rows.front();
    // Two stars give place 4 - 2 = 2. A special type stays at -1, which is the place set on
    // loading, so no rows are shifted.
    const int standing = isSpecialType_ ? -1 : 4 - session->Score()->CalculateStarsCount();
    const int old = player.Place();
    if (standing != old) {
        // The rows between the old and the new place move one step to fill the gap, so no place is
        // held twice. When the player climbs from 4 to 2, the rows at 2 and 3 go to 3 and 4; on a
        // drop from 2 to 4, those at 3 and 4 go to 2 and 3.
        const int step = standing < old ? 1 : -1;
        for (int i = 1; i < Count(rows); ++i) {
            StandingFrame& row = *At(rows, i);
            const int place = row.Place();
            const bool moves = step > 0 ? place >= standing && place < old : place > old && place <= standing;
            if (moves) row.SetPlace(place + step);
        }
        player.SetPlace(standing);
    }
    const std::function<std::string()>& scoreText = *ScoreFunction;
    player.SetLabelText(scoreText ? scoreText() : "N/A");
    // The exponential makes the slide independent of the frame rate: two short frames cover as
    // much as one of their combined length. With a dampening of 5 and a frame of 0.1 seconds, a
    // row covers about 0.39 of the way left. Without animation it jumps there.
    const float blend = animate ? 1 - std::exp(-animationDampening * Time::Delta()) : 1;
    for (const Ref<StandingFrame>& row : rows) {
        if (!row) continue;
        // The absolute value lets the unnumbered places line up like the others: -1 and -2 lie one
        // and two spacings along.
        const Vector3 target(0, frameSpacing * static_cast<float>(std::abs(row->Place())), -0.1f);
        row->Owner().SetLocalPosition(Lerp(row->Owner().LocalPosition(), target, blend));
    }
}

void ShowElementOnRaceType::OnFirstFrame() {
    if (const Ref<MissionManager> manager = MissionManager::Instance()) {
        manager->RaceTypeChanged.Subscribe(this, &ShowElementOnRaceType::Apply);
    }
    // The type may have been set before this subscribed, so the current one is applied directly.
    Apply(MissionManager::CurrentRaceTypeOrNone());
}

void ShowElementOnRaceType::OnDestroy() {
    if (const Ref<MissionManager> manager = MissionManager::Instance()) manager->RaceTypeChanged.UnsubscribeAll(this);
}

// With stateOnRaceType false the test is inverted: the object is hidden for raceType and shown for
// every other type.
void ShowElementOnRaceType::Apply(RaceType current) { Owner().SetActive((current == raceType) == stateOnRaceType); }

REGISTER(ShowElementOnRaceType, Component) { FIELDS(raceType, stateOnRaceType); }

REGISTER(ShowStanding, Component) {
    FIELDS(rowTemplate, playerFrame, frameSpacing, animate, animationDampening, raceIcons, raceNameLabel);
}

}  // namespace game
