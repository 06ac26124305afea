/*
 * Button commands here write the chosen difficulty, mode or vehicle into the shared level
 * settings, and label components turn the choice, or a level's result, into text. Each label
 * component hooks itself on the first frame to an event of the settings, the garage or the
 * session, and rewrites its text when that event fires. The mode and garage labels also fill
 * themselves at once; the level name and both comments wait for the session. The comments can be
 * asked for directly too, so they look up their references again before use.
 */
#include "game/foundation/settings/settings_commands.h"

#include "game/garage/config/garage_config.h"
#include "game/garage/customization/customization_manager.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/scores/i_score.h"
#include "game/menus/end_screen/comments.h"
#include "game/sdk_agents/custom_plugin_agent.h"
#include "game/session/game_manager.h"
#include "game/ui/widgets/label.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "platform/core/text.h"
#include "platform/sprites/sprite_font.h"

namespace game {
namespace {

LevelSettings& Chosen() { return GameSettings::Instance().levelSettings; }

// A label that was assigned wins; the owner is searched only when there is none.
Ref<Label> LabelOr(Ref<Label> label, Object& owner) { return label ? label : owner.Get<Label>(); }

}  // namespace

void SetGameDifficultyCommand::HandlePressed(Button&) { Chosen().SetGameDifficulty(gameDifficulty); }

void SetGameModeCommand::HandlePressed(Button&) { Chosen().SetGameMode(gameMode); }

void SetGameModeAndTryStartGameCommand::HandlePressed(Button& button) {
    // The mode is stored before the launch is tried, so whatever the launch reads from the
    // settings is already the new choice.
    SetGameModeCommand::HandlePressed(button);
    CustomPluginAgent::TryImmediateLaunch();
}

void SetVehicleTypeCommand::HandlePressed(Button&) { Chosen().SetVehicleType(vehicleType); }

void SetGameModeName::OnFirstFrame() {
    label = LabelOr(label, Owner());
    Chosen().GameModeChanged.Subscribe(this, &SetGameModeName::Show);
    // The event tells of later changes, so the mode that is already chosen has to be shown by
    // hand.
    Show(Chosen().GetGameMode());
}

void SetGameModeName::Show(GameMode mode) {
    for (const GameModeDisplay& display : displayNames) {
        // The first entry for the mode wins; a second one for the same mode is never reached.
        if (display.gameMode == mode) return label->SetText(display.displayName);
    }
    // With no entry, or an empty list, the label still gets the mode's own name.
    label->SetText(EnumName(mode));
}

// Removes each "level" and reads what is left as a number: "level12" leaves "12" and gives "12 | "
// and the mode's name. A name such as "bonus" doesn't parse and comes back unchanged, without the
// mode.
std::string SetLevelName::DisplayName(const std::string& levelName, GameMode mode) {
    std::string digits = levelName;
    // Each pass searches from the start again and takes out five characters, so the loop must end.
    for (size_t at; (at = digits.find("level")) != std::string::npos;) digits.erase(at, 5);
    const std::optional<int> number = TryParseInt(digits);
    return number ? fmt::format("{} | {}", *number, EnumName(mode)) : levelName;
}

void SetLevelName::OnFirstFrame() {
    label = LabelOr(label, Owner());
    // Without a session there is nothing to wait for, and the label keeps the text it has.
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->VehicleLoaded.Subscribe(this, &SetLevelName::Show);
    }
}

void SetLevelName::Show() { label->SetText(DisplayName(Chosen().LevelName(), Chosen().GetGameMode())); }

void SetGarageVehicleName::OnCreate() {
    label = LabelOr(label, Owner());
    // Must follow the line above, so that the tier falls back on the label found there and not on
    // an empty one.
    if (!tier) tier = label;
}

void SetGarageVehicleName::OnFirstFrame() {
    GarageConfig& garage = GarageConfigDataManager::Instance().Config();
    garage.CurrentGarageVehicleTypeChanged.Subscribe(this, &SetGarageVehicleName::Show);
    ShowCurrent();
    // The event hands over a string, not a vehicle type, so the current vehicle is read afresh.
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, [this](const std::string&) { ShowCurrent(); });
    tuningModule_ = CustomizationManagerBehaviour::Instance();
}

// The garage's vehicle counts if it is a defined enum value; otherwise the one in the level
// settings is shown.
void SetGarageVehicleName::ShowCurrent() {
    const VehicleType current = GarageConfigDataManager::Instance().Config().CurrentVehicleType();
    Show(IsDefined(current) ? current : Chosen().GetVehicleType());
}

void SetGarageVehicleName::Show(VehicleType type) {
    // The tier first: where both share a label, the name is what stays.
    tier->SetText(EnumName(VehicleUtils::GetVehicleTier(type)));
    label->SetText(VehicleUtils::GetVehicleAlias(type));
    if (!ratingLabel) return;
    // The first call comes before `OnFirstFrame` has set this, and the manager may turn up later
    // still, so each call tries again. It only decides whether the rating is written; until it
    // exists the rating label keeps its old text.
    if (!tuningModule_) tuningModule_ = CustomizationManagerBehaviour::Instance();
    if (!tuningModule_) return;
    ratingLabel->text = fmt::format("{}", VehicleUtils::GetVehicleRating(type));
}

void SetTimeComment::OnFirstFrame() {
    Take();
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameFinished.SubscribeUnique(this, &SetTimeComment::Show);
    }
}

// Fills only references that are still empty, so it can run any number of times without replacing
// assigned ones.
void SetTimeComment::Take() {
    if (!conditionalText) conditionalText = Owner().Get<ConditionalText>();
    label = LabelOr(label, Owner());
}

void SetTimeComment::Show() {
    // `Show` is public and may run before the first frame, when nothing has been looked up yet.
    Take();
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || !conditionalText || !label) return;
    // The comment is picked by the sum: 60 elapsed and 5 in penalties are judged as 65.
    label->SetText(conditionalText->GetText(session->ElapsedTime() + session->PenaltyTime()));
}

void SetTotalComment::OnFirstFrame() {
    Take();
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameFinished.SubscribeUnique(this, &SetTotalComment::Show);
    }
}

void SetTotalComment::Take() {
    if (!conditionalText) conditionalText = Owner().Get<TotalComments>();
    label = LabelOr(label, Owner());
}

void SetTotalComment::Show() {
    Take();
    const Ref<GameManager> session = GameManager::Instance();
    // The score is tested before it is dereferenced below; with any part absent the label stays as
    // it was.
    if (!session || !session->Score() || !conditionalText || !label) return;
    const IScore& score = *session->Score();
    label->SetText(conditionalText->GetText(score.finalScore, score.StarCount()));
}

REGISTER(SetGameDifficultyCommand, ButtonCommand) { FIELDS(gameDifficulty); }
REGISTER(SetGameModeCommand, ButtonCommand) { FIELDS(gameMode); }
REGISTER(SetGameModeAndTryStartGameCommand, SetGameModeCommand) {}
REGISTER(SetVehicleTypeCommand, ButtonCommand) { FIELDS(vehicleType); }
REGISTER(GameModeDisplay) { FIELDS(gameMode, displayName); }
REGISTER(SetGameModeName, Component) { FIELDS(label, displayNames); }
REGISTER(SetLevelName, Component) { FIELDS(label); }
REGISTER(SetGarageVehicleName, Component) {
    // `tuningModule_` is left out because it is looked up at run time.
    FIELDS(label, tier, iap, locked, upgradesButton, cost, costLabel, ratingLabel);
}
REGISTER(SetTimeComment, Component) { FIELDS(conditionalText, label); }
REGISTER(SetTotalComment, Component) { FIELDS(conditionalText, label); }

}  // namespace game
