/*
 * Checks how the set of races on offer is rolled, stored, finished and rolled again. The manager
 * takes up the stored text when it is added to an object, so a test that wants a certain set
 * writes the text before calling Start. Rolls and finished races go back to the same key, which
 * lets the tests read the outcome from there. The limits on difficulty, kind and reroll are
 * checked against the game's own levels.
 */
#include "game/races/levels/level_utils.h"
#include "game/races/rotation/rotation_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "platform/core/text.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

/// The race set over the game's own race levels.
class RotationTest : public EngineTest {
public:
    RotationManager& Start() { return Object::Create("Rotation").Add<RotationManager>(); }

    static std::vector<std::string> Names(const std::vector<RaceData>& set) {
        std::vector<std::string> names;
        for (const RaceData& race : set) names.push_back(race.levelName);
        return names;
    }
};

TEST_F(RotationTest, ARollMixesDifficultiesAndKindsAndKeepsClearOfTheLastSet) {
    RotationManager& rotation = Start();
    for (int roll = 0; roll < 20; ++roll) {
        // Copied before the roll, because rolling replaces the current set.
        const std::vector<std::string> last = Names(rotation.currentRaces);
        rotation.GetRandomRaceSet();
        ASSERT_EQ(Count(rotation.currentRaces), 5);
        std::map<RaceDifficulty, int> difficulties;
        std::map<RaceType, int> kinds;
        for (const RaceData& race : rotation.currentRaces) {
            EXPECT_EQ(std::ranges::count(last, race.levelName), 0) << race.levelName;
            ++difficulties[LevelUtils::GetRaceDifficulty(race.levelName, GameMode::Template)];
            ++kinds[LevelUtils::GetRaceType(race.levelName, GameMode::Template)];
        }
        // The default amounts are two easy, two normal and one hard race, which make up the five.
        EXPECT_EQ(difficulties,
                  (std::map<RaceDifficulty, int>{
                      {RaceDifficulty::Easy, 2}, {RaceDifficulty::Normal, 2}, {RaceDifficulty::Hard, 1}}));
        for (const auto& [kind, count] : kinds) {
            // By default a kind may come up twice at most, and sprint, circuit and drag races are
            // never drawn.
            EXPECT_LE(count, 2) << EnumName(kind);
            EXPECT_TRUE(kind != RaceType::Sprint && kind != RaceType::Circuit && kind != RaceType::Drag);
        }
    }
}

TEST_F(RotationTest, LimitsThatUseUpTheCandidatesLeaveTheSetShort) {
    RotationManager& rotation = Start();
    rotation.AmountOfEasyRaces = 0;
    // Seven normal races are asked for, but with one race of each kind allowed and four kinds on
    // offer the roll has to stop at four.
    rotation.AmountOfMediumRaces = 7;
    rotation.AmountOfHardRaces = 0;
    rotation.duplicateTypeAmount = 1;  // Four kinds on offer, seven slots.
    rotation.GetRandomRaceSet();
    std::map<RaceType, int> kinds;
    for (const RaceData& race : rotation.currentRaces) {
        ++kinds[LevelUtils::GetRaceType(race.levelName, GameMode::Template)];
    }
    EXPECT_EQ(Count(rotation.currentRaces), 4);
    for (const auto& [kind, count] : kinds) EXPECT_EQ(count, 1) << EnumName(kind);
    // The stored text has to match the short set, with one entry for each race and no empty ones
    // for the unfilled slots.
    EXPECT_EQ(Split(RemotePrefsAgent::GetString(RotationManager::kCurrentRacesKey), ';').size(), 4u);
}

TEST_F(RotationTest, ALevelTwiceInTheSetCanBeFinishedTwice) {
    // An entry reads level/mode/finished, and entries are parted by semicolons. Mode 0 is
    // Template. One race is already finished, which is short of the share a reroll needs.
    RemotePrefsAgent::SetString(RotationManager::kCurrentRacesKey, "race01/0/False;race01/0/False;race02/0/True");
    RotationManager& rotation = Start();
    ASSERT_EQ(Count(rotation.currentRaces), 3);
    EXPECT_FALSE(rotation.IsRerollAvalable());
    rotation.SetLevelFinished("race01");
    EXPECT_TRUE(rotation.IsRerollAvalable());  // 0.6 of 3 is 1.8, and two are finished.
    // Each call finishes one entry of that name that is still open, so the second call reaches the
    // second entry. The text is stored again afterwards.
    rotation.SetLevelFinished("race01");
    EXPECT_EQ(RemotePrefsAgent::GetString(RotationManager::kCurrentRacesKey),
              "race01/0/True;race01/0/True;race02/0/True");
    // A name that is not in the set matches no entry, and the call has to cope with that.
    rotation.SetLevelFinished("nowhere");
}

TEST_F(RotationTest, StoredSetsAreReadBackAndABrokenOneIsRolledAgain) {
    // Spaces around the flag and its letter case do not matter. A fourth field, a mode that is not
    // a number or a flag other than true or false makes the text unusable.
    for (const auto& [text, kept] : {std::pair("race03/0/False;race04/0/true", true),
                                     {"race03/0/ False ;race04/0/TRUE", true},
                                     {"race03/0/False/x", false},
                                     {"race03/zero/False", false},
                                     {"race03/0/yes", false},
                                     {"race03/0/True", false}}) {  // Finished: a new set.
        RemotePrefsAgent::SetString(RotationManager::kCurrentRacesKey, text);
        RotationManager& rotation = Start();
        EXPECT_EQ(Names(rotation.currentRaces) == std::vector<std::string>({"race03", "race04"}) ||
                      Names(rotation.currentRaces) == std::vector<std::string>({"race03"}),
                  kept)
            << text;
        // The old manager is destroyed and a frame is run, so that the next pass starts with a new
        // one only.
        rotation.Owner().Destroy();
        RunFrames(1);
    }
    EXPECT_EQ(RaceData::TryParse("a/2/True")->mode, GameMode::Tutorial);
    EXPECT_EQ((RaceData{"a", GameMode::Template, true}.ToText()), "a/0/True");
}

TEST_F(RotationTest, ARerollNeedsTheShareOfTheSetFinished) {
    RotationManager& rotation = Start();
    // The share is 0.6. For five races that is 3, and reaching it exactly is enough. For four it
    // is 2.4, so two are too few and three will do.
    for (const auto& [size, finished, allowed] : {std::tuple(5, 3, true), {5, 2, false}, {4, 2, false}, {4, 3, true}}) {
        rotation.currentRaces.assign(size, RaceData{"race01", GameMode::Template, false});
        for (int i = 0; i < finished; ++i) rotation.currentRaces[i].finished = true;
        EXPECT_EQ(rotation.IsRerollAvalable(), allowed) << size << " " << finished;
    }
    // Four of five would be more than the share, but a set of tutorial races still allows no
    // reroll while one is unfinished.
    rotation.currentRaces.assign(5, RaceData{"level01", GameMode::Tutorial, true});
    rotation.currentRaces[4].finished = false;
    EXPECT_FALSE(rotation.IsRerollAvalable());
}

}  // namespace
}  // namespace game
