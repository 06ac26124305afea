/*
 * Counts passed levels against all levels for three kinds of label: every configured mode, the
 * chosen mode, and one vehicle within the chosen mode. Each counter subscribes to the selection
 * when it is created and recounts from the score records on every change, so no count is carried
 * over from one refresh to the next. The counter for one vehicle waits for its first frame to
 * learn its vehicle and store item, and shows numbers only while that vehicle is owned.
 */
#include "game/goals/progress/mission_counters.h"

#include "game/foundation/settings/game_settings.h"
#include "game/garage/showroom/vehicle_cards.h"
#include "game/garage/store/store_manager.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_data_manager.h"
#include "game/ui/widgets/label.h"

namespace game {
namespace {

LevelSettings& Chosen() { return GameSettings::Instance().levelSettings; }

int CountPassed(const ScoreList& scores) {
    return static_cast<int>(std::ranges::count_if(scores, [](const auto& record) { return IsPassed(*record); }));
}

// With 3 passed of 12 and the appendix " levels" the text is "3/12 levels". A counter without a
// label still counts, but shows nothing.
void ShowCount(const Ref<Label>& label, int passed, int total, std::string_view appendix) {
    if (label) label->SetText(fmt::format("{}/{}{}", passed, total, appendix));
}

/// Refreshes a counter whenever the chosen mode, difficulty or vehicle changes, and after every level.
template <typename Counter>
void FollowSelection(Counter& counter) {
    LevelSettings& chosen = Chosen();
    chosen.GameModeChanged.Subscribe(&counter, [&counter](GameMode) { counter.Refresh(); });
    chosen.GameDifficultyChanged.Subscribe(&counter, [&counter](GameDifficulty) { counter.Refresh(); });
    chosen.VehicleTypeChanged.Subscribe(&counter, [&counter](VehicleType) { counter.Refresh(); });
    // The session is reached through WhenReady, so a counter can be created before there is one.
    GameManager::WhenReady(&counter, [&counter](GameManager& session) {
        session.GameFinished.Subscribe(&counter, [&counter] { counter.Refresh(); });
    });
}

}  // namespace

// The star count alone does not decide: a locked level is not passed, whatever its record holds.
bool IsPassed(const LevelScoreData& record) { return record.levelState != LevelState::Locked && record.starCount > 0; }

void MissionCountForAllGameModes::OnCreate() {
    FollowSelection(*this);
    Refresh();
}

void MissionCountForAllGameModes::Refresh() {
    int passed = 0;
    int total = 0;
    for (const auto& [mode, config] : GameConfigDataManager::Instance().config->modeConfigs) {
        // Each mode is counted with the vehicle of its own configuration, not the chosen one; the
        // chosen difficulty applies to them all. A mode with an empty configuration is still
        // counted, under kNoVehicleType.
        const ScoreList scores = LevelScoreDataManager::Instance().LoadModeScores(
            mode, Chosen().GetGameDifficulty(), config ? config->vehicleType : kNoVehicleType);
        total += Count(scores);
        passed += CountPassed(scores);
    }
    ShowCount(title, passed, total, titleAppendix);
}

void MissionCountForCurrentGameMode::OnCreate() {
    if (imagesParent) {
        for (const Ref<Object>& child : imagesParent->Children()) {
            if (const std::optional<VehicleType> vehicle = TryParseEnum<VehicleType>(child->Name())) {
                images.Set(*vehicle, child);
            } else {
                Log::Warning("Image \"{}\": VehicleType missing", child->Name());
            }
            // Every picture starts hidden, even one whose name is no vehicle. This has to come
            // before the Refresh below, which shows the one for the chosen vehicle and from then
            // on touches only the old and the new.
            child->SetActive(false);
        }
    }
    FollowSelection(*this);
    Refresh();
}

void MissionCountForCurrentGameMode::SetImageActive(VehicleType vehicle, bool active) {
    // A vehicle without a picture is passed over, as is kNoVehicleType before the first choice.
    if (const Ref<Object> image = images.GetOr(vehicle)) image->SetActive(active);
}

void MissionCountForCurrentGameMode::Refresh() {
    const VehicleType vehicle = Chosen().GetVehicleType();
    modeScores =
        LevelScoreDataManager::Instance().LoadModeScores(Chosen().GetGameMode(), Chosen().GetGameDifficulty(), vehicle);
    // The pictures are followed wherever there is a parent for them, even one without a picture of this vehicle.
    if (imagesParent && vehicle != currentVehicleType) {
        // The old picture is hidden while currentVehicleType still names it; after the assignment
        // it could no longer be found.
        SetImageActive(currentVehicleType, false);
        currentVehicleType = vehicle;
        SetImageActive(currentVehicleType, true);
    }
    ShowCount(title, CountPassed(modeScores), Count(modeScores), titleAppendix);
}

// It does not follow the chosen vehicle, since it has its own, but a purchase may unlock that one.
// There is no count yet, because the vehicle may still have to come from the card.
void MissionCountForSpecifiedVehicle::OnCreate() {
    Chosen().GameModeChanged.Subscribe(this, [this](GameMode) { Refresh(); });
    Chosen().GameDifficultyChanged.Subscribe(this, [this](GameDifficulty) { Refresh(); });
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, [this](const std::string&) { Refresh(); });
}

// Once the card that carries it knows its vehicle.
void MissionCountForSpecifiedVehicle::OnFirstFrame() {
    // A vehicle that is already set wins over the card's.
    if (vehicleType == kNoVehicleType) {
        if (const Ref<GarageVehicleTypeID> card = Owner().GetInParents<GarageVehicleTypeID>()) {
            vehicleType = card->vehicleType;
        }
    }
    // A vehicle that is not in the map leaves iap as it was, and the default of -1 means owned.
    if (const IAPItemID* item = IAPStoreData::Get().vehiclesToIAPsMap.Find(vehicleType)) iap = static_cast<int>(*item);
    Refresh();
}

void MissionCountForSpecifiedVehicle::SetGarageVehicle(VehicleType vehicle) {
    vehicleType = vehicle;
    Refresh();
}

void MissionCountForSpecifiedVehicle::Refresh() {
    // Without a store item the vehicle is owned; the store is asked about the others.
    const bool owned = iap < 0 || StoreManager::Instance().ItemOrDependenciesPurchaseCheck(static_cast<IAPItemID>(iap));
    if (stateLocked) stateLocked->SetActive(!owned);
    if (stateUnlocked) stateUnlocked->SetActive(owned);
    // While it is locked, the label and both counts keep their last values.
    if (!owned) return;
    CountLevels();
    ShowCount(spriteText, passedLevels, totalLevels, "");
}

void MissionCountForSpecifiedVehicle::CountLevels() {
    // Cleared before the early return, so a mode without a configuration shows "0/0".
    passedLevels = totalLevels = 0;
    const GameMode mode = Chosen().GetGameMode();
    const std::shared_ptr<GameModeConfig> config = GameConfigDataManager::Instance().config->modeConfigs.GetOr(mode);
    if (!config) return;
    const ScoreList scores =
        LevelScoreDataManager::Instance().LoadModeScores(mode, Chosen().GetGameDifficulty(), vehicleType);
    const std::vector<std::string>& names = LevelDataManager::Instance().GetLevelList(mode);
    for (const auto& [levelName, level] : config->levelsConfig) {
        if (!level || level->vehicleType != vehicleType) continue;
        // A record belongs to the level of that name, not to the table's place: the table need not have an entry
        // for every level, and may have some for levels outside the list (the free drive of Sandbox sorts first),
        // so a place would count the wrong level.
        const auto found = std::ranges::find(names, levelName);
        const int index = static_cast<int>(found - names.begin());
        // The position in the list picks the record: with the list L1, L2, L3 an entry for L3
        // reads scores[2]. An entry whose name is not listed, or whose position is past the last
        // record, adds to neither count.
        if (found == names.end() || index >= Count(scores)) continue;
        ++totalLevels;
        passedLevels += IsPassed(*scores[index]);
    }
}

REGISTER(MissionCountForAllGameModes, Component) { FIELDS(title, titleAppendix); }
REGISTER(MissionCountForCurrentGameMode, Component) { FIELDS(title, titleAppendix, imagesParent); }
REGISTER(MissionCountForSpecifiedVehicle, Component) {
    FIELDS(stateUnlocked, stateLocked, spriteText, vehicleType, iap, passedLevels, totalLevels);
}

}  // namespace game
