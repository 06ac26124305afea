/*
 * Keeps the map's race set as stored text and decides when a new one replaces it. Creation reads
 * the remote amounts and the level list before the stored sets, because a load that finds no
 * usable set rolls at once from both. A tutorial set and a rolled one end alike: save both sets,
 * then announce. The delayed announcement waits for one scene load, and a newer announcement or
 * destruction drops it.
 */
#include "game/races/rotation/rotation_manager.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/races/levels/level_utils.h"
#include "game/races/tutorial/tutorial_manager.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/levels/level_data_manager.h"
#include "platform/core/random.h"
#include "platform/core/text.h"

namespace game {

namespace {

RunLocal<Ref<RotationManager>> newest;

constexpr int kFirstTutorialState = 4;
constexpr int kSecondTutorialState = 5;

/// The kinds that the map never offers.
bool IsExcludedType(RaceType type) {
    return type == RaceType::Sprint || type == RaceType::Circuit || type == RaceType::Drag;
}

// Entries are joined by ';' and their parts by '/', so a level name must hold neither, or
// LoadStoredSets cannot read the entry back.
std::string SetToText(const std::vector<RaceData>& set) {
    std::string text;
    for (const RaceData& race : set) {
        if (!text.empty()) text += ';';
        text += race.ToText();
    }
    return text;
}

// Ignores case and outer blanks, so the "True" that ToText writes is accepted. Other text gives
// none instead of false, which lets TryParse reject the entry.
std::optional<bool> ParseFlag(std::string_view text) {
    const std::string flag = ToLower(Trim(text));
    if (flag == "true") return true;
    if (flag == "false") return false;
    return std::nullopt;
}

}  // namespace

std::string RaceData::ToText() const {
    return fmt::format("{}/{}/{}", levelName, static_cast<int>(mode), finished ? "True" : "False");
}

std::optional<RaceData> RaceData::TryParse(std::string_view text) {
    const std::vector<std::string> parts = Split(text, '/');
    if (parts.size() != 3) return std::nullopt;
    const std::optional<int> mode = TryParseInt(parts[1]);
    const std::optional<bool> finished = ParseFlag(parts[2]);
    if (!mode || !finished) return std::nullopt;
    return RaceData{parts[0], static_cast<GameMode>(*mode), *finished};
}

Ref<RotationManager> RotationManager::Instance() { return *newest; }

void RotationManager::OnCreate() {
    *newest = this;
    ReadRemoteParameters();
    races = LevelDataManager::Instance().GetLevelList(GameMode::Template);
    LoadStoredSets();
    // Subscribed after the first load; each later raise clears both sets and reads them again.
    RemotePrefsAgent::RemotePrefsLoadedHandler->Subscribe(this, &RotationManager::LoadStoredSets);
}

void RotationManager::OnDestroy() {
    RemotePrefsAgent::RemotePrefsLoadedHandler->UnsubscribeAll(this);
    CancelDelayedCallback();
}

void RotationManager::ReadRemoteParameters() {
    // A missing or empty list leaves the three amounts as they are. A short one sets the rest to
    // 0: {3, 1} means 3 easy, 1 medium and no hard races.
    if (const std::optional<std::vector<int>> amounts =
            QuorixUtil::GetRemoteParamIntArray(RemoteParamName::RACES_AMOUNT);
        amounts && !amounts->empty()) {
        const std::vector<int>& counts = *amounts;
        AmountOfEasyRaces = counts.size() > 0 ? counts[0] : 0;
        AmountOfMediumRaces = counts.size() > 1 ? counts[1] : 0;
        AmountOfHardRaces = counts.size() > 2 ? counts[2] : 0;
    }
    DailyResetCount = QuorixUtil::GetRemoteParameterInt(RemoteParamName::RACES_DAILY_RESETS_AMOUNT, 1);
    rerollValue = QuorixUtil::GetRemoteParameterFloat(RemoteParamName::RACES_VIDEO_REROLL_VALUE, 0.6f);
    duplicateTypeAmount = QuorixUtil::GetRemoteParameterInt(RemoteParamName::RACES_TYPE_DUPLICATE_AMOUNT, 2);
}

void RotationManager::LoadStoredSets() {
    previousRaces.clear();
    currentRaces.clear();
    for (const std::string& entry : Split(RemotePrefsAgent::GetString(kPreviousRacesKey), ';', EmptyParts::Drop)) {
        // An unreadable entry is just skipped here, since the previous set only serves to keep
        // names out of the next roll.
        if (std::optional<RaceData> race = RaceData::TryParse(entry)) previousRaces.push_back(std::move(*race));
    }
    const std::string current = RemotePrefsAgent::GetString(kCurrentRacesKey);
    if (!current.empty()) {
        for (const std::string& entry : Split(current, ';')) {
            std::optional<RaceData> race = RaceData::TryParse(entry);
            if (!race) {
                // One bad entry discards the whole current set. It has to be cleared first, or
                // GetRandomRaceSet would move the part already read into the previous races and
                // bar those levels.
                currentRaces.clear();
                return GetRandomRaceSet();
            }
            currentRaces.push_back(std::move(*race));
        }
        if (std::ranges::any_of(currentRaces, [](const RaceData& race) { return !race.finished; })) {
            // The stored set is still in play, so nothing is rolled and no delayed event is due.
            return Announce(false);
        }
    }
    // Reached with no stored set or with a finished one; the finished one is still in
    // currentRaces, so the roll can avoid it.
    GetRandomRaceSet();
}

void RotationManager::GetRandomRaceSet() {
    const int tutorialState = TutorialManager::TutorialState();
    if (tutorialState == kFirstTutorialState || tutorialState == kSecondTutorialState) {
        return BuildTutorialSet(tutorialState);
    }
    if (!currentRaces.empty()) {
        // Appended to what is already there, so a previous set read from storage also counts
        // against the coming roll.
        std::ranges::move(currentRaces, std::back_inserter(previousRaces));
        currentRaces.clear();
    }
    // Repeats are barred only when enough levels exist. With 5 slots and 5 previous races the list
    // needs 10 names; with 9 the roll may repeat levels and applies no limits. The excluded kinds
    // count towards the 10 as well.
    RollRaces(AmountOfRaces(), Count(races) >= AmountOfRaces() + Count(previousRaces));
}

void RotationManager::BuildTutorialSet(int tutorialState) {
    std::vector<std::string> names;
    for (const std::string& name : LevelDataManager::Instance().GetLevelList(GameMode::Tutorial)) {
        if (name.find(kTutorialRaceMark) != std::string::npos) names.push_back(name);
    }
    // The two tutorial sets are cut by position, so this order decides which races each one holds.
    // It is text order, in which "level10" comes before "level2".
    std::ranges::sort(names);
    currentRaces.clear();
    const int first = tutorialState == kFirstTutorialState ? 0 : kTutorialSetSize;
    // State 4 takes names 0 to 4 and state 5 takes names 5 to 9. The upper bound stops at the
    // list's end: with 7 names the second set has 2 races.
    for (int i = first; i < std::min(first + kTutorialSetSize, Count(names)); ++i) {
        currentRaces.push_back({At(names, i), GameMode::Tutorial, false});
    }
    // Steps 4 to 5 and 5 to 6, so the next call hands out the second set and the one after that
    // rolls.
    TutorialManager::SetTutorialState(tutorialState + 1);
    SaveSets();
    Announce(true);
}

void RotationManager::RollRaces(int count, bool preventDuplicates) {
    std::array<int, 3> slotsLeft{AmountOfEasyRaces, AmountOfMediumRaces, AmountOfHardRaces};
    std::array<int, 8> typeCounts{};
    std::vector<std::string> candidates;
    for (const std::string& name : races) {
        if (IsExcludedType(LevelUtils::GetRaceType(name, GameMode::Template))) continue;
        if (preventDuplicates &&
            std::ranges::any_of(previousRaces, [&](const RaceData& race) { return race.levelName == name; })) {
            continue;
        }
        candidates.push_back(name);
    }
    // Once the limits have left no candidate, the set stays short.
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        // Held by value, because the erasing below changes the list it was picked from.
        const std::string picked = Random::Stream().Pick(candidates);
        currentRaces.push_back({picked, GameMode::Template, false});
        // When repeats are allowed the candidates stay whole, so neither the type nor the
        // difficulty limit applies.
        if (!preventDuplicates) continue;
        std::erase(candidates, picked);

        const RaceType type = LevelUtils::GetRaceType(picked, GameMode::Template);
        const auto typeIndex = static_cast<std::size_t>(type);
        // With an amount of 2 the second pick of a type removes its remaining levels. The count is
        // at least 1 here, so an amount of 0 or less never matches and leaves types unlimited.
        if (typeIndex < typeCounts.size() && ++typeCounts[typeIndex] == duplicateTypeAmount) {
            std::erase_if(candidates, [&](const std::string& name) {
                return LevelUtils::GetRaceType(name, GameMode::Template) == type;
            });
        }
        const RaceDifficulty difficulty = LevelUtils::GetRaceDifficulty(picked, GameMode::Template);
        const auto difficultyIndex = static_cast<std::size_t>(difficulty);
        // With 2 easy slots the second easy pick brings the count to 0 and removes the other easy
        // levels.
        if (difficultyIndex < slotsLeft.size() && --slotsLeft[difficultyIndex] < 1) {
            std::erase_if(candidates, [&](const std::string& name) {
                return LevelUtils::GetRaceDifficulty(name, GameMode::Template) == difficulty;
            });
        }
    }
    // The old set matters for this one roll only. Clearing it before the save leaves the stored
    // previous list empty too.
    previousRaces.clear();
    SaveSets();
    Announce(true);
}

void RotationManager::SaveSets() const {
    RemotePrefsAgent::SetString(kCurrentRacesKey, SetToText(currentRaces));
    RemotePrefsAgent::SetString(kPreviousRacesKey, SetToText(previousRaces));
    RemotePrefsAgent::Save();
}

void RotationManager::Announce(bool withDelayedCallback) {
    RacesLoaded->Raise();
    // Drops a wait left by an earlier roll, so at most one scene subscription is pending.
    CancelDelayedCallback();
    if (!withDelayedCallback) return;
    delayedCallbackPending_ = true;
    KalderSceneManager::LoadSceneFinished->Subscribe(this, &RotationManager::HandleSceneLoaded);
}

void RotationManager::HandleSceneLoaded(const std::string&) {
    // Unsubscribing first makes the event fire once per roll. Done after the raise, it would also
    // remove the new wait of a listener that rolls again.
    CancelDelayedCallback();
    DelayedRacesLoaded->Raise();
}

void RotationManager::CancelDelayedCallback() {
    if (!delayedCallbackPending_) return;
    delayedCallbackPending_ = false;
    KalderSceneManager::LoadSceneFinished->UnsubscribeAll(this);
}

bool RotationManager::IsRerollAvalable() const {
    const int finished = static_cast<int>(std::ranges::count_if(currentRaces, &RaceData::finished));
    const int size = Count(currentRaces);
    if (std::ranges::any_of(currentRaces, [](const RaceData& race) { return race.mode == GameMode::Tutorial; })) {
        // A tutorial race in the set makes the reroll wait for every race, whatever rerollValue
        // says.
        return finished == size;
    }
    // A set of 5 at 0.6 needs 3 finished races. An empty set passes, as 0 <= 0.
    return rerollValue * static_cast<float>(size) <= static_cast<float>(finished);
}

void RotationManager::SetLevelFinished(const std::string& levelName) {
    // A set may hold a level twice; each finish takes the next entry, so the set can be completed.
    const auto race = std::ranges::find_if(
        currentRaces, [&](const RaceData& entry) { return entry.levelName == levelName && !entry.finished; });
    // An unknown name, or one whose entries are all finished, neither saves nor raises the event.
    if (race == currentRaces.end()) return;
    race->finished = true;
    SaveSets();
    RaceFInished->Raise(levelName);
}

void RerollNoAddButton::HandlePressed(Button& pressed) {
    ButtonCommand::HandlePressed(pressed);
    const Ref<RotationManager> rotation = RotationManager::Instance();
    if (!rotation) return;
    rotation->GetRandomRaceSet();
    // Both ways of replacing the set end by waiting for a scene load, so the wait is cancelled
    // afterwards. RacesLoaded has already been raised by then.
    if (!withDelayedCallback) rotation->CancelDelayedCallback();
}

REGISTER(RotationManager, Component) {
    FIELDS(AmountOfEasyRaces, AmountOfMediumRaces, AmountOfHardRaces, DailyResetCount, rerollValue,
           duplicateTypeAmount);
}
REGISTER(RerollNoAddButton, ButtonCommand) { FIELDS(withDelayedCallback); }

}  // namespace game
