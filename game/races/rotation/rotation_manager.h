#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/races/missions/mission_manager.h"
#include "game/ui/controls/button_command.h"

namespace game {

/// One race of the set on the map.
struct RaceData {
    std::string levelName;
    GameMode mode = GameMode::Template;
    bool finished = false;

    /// "name/0/True".
    std::string ToText() const;
    /// None unless the text has exactly three parts, a whole-number mode and a "true" or "false" flag.
    static std::optional<RaceData> TryParse(std::string_view text);
};

/// The set of races that the city map offers. It is kept in stored settings, and replaced when all of it has been
/// finished or the player rerolls it. A roll mixes difficulties by count, keeps clear of the set it replaces, leaves
/// out sprints, circuits and drags, and holds no race type more than `duplicateTypeAmount` times.
class RotationManager : public Component {
public:
    static constexpr std::string_view kCurrentRacesKey = "CURRENT_RACES";
    static constexpr std::string_view kPreviousRacesKey = "PREVIOUS_RACES";
    /// Of the tutorial mode, the levels whose name holds this are its races.
    static constexpr std::string_view kTutorialRaceMark = "level";
    static constexpr int kTutorialSetSize = 5;

    static inline StaticEvent<> RacesLoaded;
    /// After the next scene load that follows a roll.
    static inline StaticEvent<> DelayedRacesLoaded;
    static inline StaticEvent<const std::string&> RaceFInished;

    std::vector<std::string> races;  ///< The levels of the `Template` mode.
    std::vector<RaceData> currentRaces;
    std::vector<RaceData> previousRaces;
    int AmountOfEasyRaces = 2;
    int AmountOfMediumRaces = 2;
    int AmountOfHardRaces = 1;
    int DailyResetCount = 1;
    float rerollValue = 0.6f;  ///< The share of the set that has to be finished before a reroll.
    int duplicateTypeAmount = 2;

    static Ref<RotationManager> Instance();

    int AmountOfRaces() const { return AmountOfEasyRaces + AmountOfMediumRaces + AmountOfHardRaces; }
    /// Replaces the set: with the next tutorial races while the tutorial hands them out, else by a roll.
    void GetRandomRaceSet();
    bool IsRerollAvalable() const;
    /// Marks the first unfinished race of that name, saves, and tells the map.
    void SetLevelFinished(const std::string& levelName);
    void CancelDelayedCallback();
    /// Reads both sets back from the stored settings, and rolls when the current one is missing, unreadable or done.
    void LoadStoredSets();

private:
    void OnCreate() override;
    void OnDestroy() override;

    void ReadRemoteParameters();
    void RollRaces(int count, bool preventDuplicates);
    void BuildTutorialSet(int tutorialState);
    void SaveSets() const;
    void Announce(bool withDelayedCallback);
    void HandleSceneLoaded(const std::string&);

    bool delayedCallbackPending_ = false;
};

/// Replaces the race set without an advert.
class RerollNoAddButton : public ButtonCommand {
public:
    bool withDelayedCallback = false;

protected:
    void HandlePressed(Button&) override;
};

}  // namespace game
