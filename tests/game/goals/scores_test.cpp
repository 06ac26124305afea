/*
 * Follows level scores from the mode's configuration to the screen. LevelScoreDataManager makes or
 * loads one document for a mode and difficulty, hands its records out as a list and stores them
 * again, and the counters and star displays are spawned on top of that data. The configuration has
 * to be in place before the first look at a difficulty's scores, as that look decides which levels
 * start open. Relaunch separates what was stored from what was only held in memory.
 */
#include "game/garage/store/store_manager.h"
#include "game/goals/level_list/level_list_manager.h"
#include "game/goals/progress/animated_star_display.h"
#include "game/goals/progress/mission_counters.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/session/levels/level_data_manager.h"
#include "game/ui/widgets/counters.h"
#include "game/ui/widgets/label.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

// Together these two also name the stored document, Scores/Tutorial_Normal, which one test below
// writes by hand.
constexpr GameMode kMode = GameMode::Tutorial;
constexpr GameDifficulty kDifficulty = GameDifficulty::Normal;

/// A mode of five levels, level01 to level05, whose configuration the test writes before the first look at the scores.
class ScoresTest : public SessionTest {
public:
    ScoresTest() {
        // The files are written before the relaunch, so that the level list made after it contains
        // them. The configuration is set afterwards, on the game that is then running.
        for (int i = 1; i <= 5; ++i) WriteResource(fmt::format("Levels/Tutorial/level{:02}.bytes", i), "{}");
        Relaunch();
        Config().modeConfigs.Set(kMode, mode);
    }

    void SetUnlockInterval(Any interval) {
        mode->customViewParameters.Set(SimpleConfigurationParameters::LevelUnlockInterval, interval);
    }

    static LevelScoreDataManager& Scores() { return LevelScoreDataManager::Instance(); }
    // Reads for Car0 whatever vehicle a test saved or unlocked for, so results that belong to
    // another vehicle are seen through this one too.
    static ScoreList List(GameDifficulty difficulty = kDifficulty) {
        return Scores().LoadModeScores(kMode, difficulty, VehicleType::Car0);
    }

    /// Of the five levels that the test writes, which sort before the game's own levels of the mode.
    static std::vector<LevelState> States(GameDifficulty difficulty = kDifficulty) {
        std::vector<LevelState> states;
        for (const auto& record : List(difficulty)) states.push_back(record->levelState);
        // The minimum keeps resize from padding a shorter list with default states, which would
        // look like real levels.
        states.resize(std::min<size_t>(states.size(), 5));
        return states;
    }

    // The configuration shares this object, so a change that a test makes here later reaches the
    // game without being set again.
    std::shared_ptr<GameModeConfig> mode = std::make_shared<GameModeConfig>();
};

using enum LevelState;

// The interval is the number of levels open at the start, but at least one is: 3 opens three, 0
// and a missing entry open one, and 9 opens all five that States looks at.
TEST_F(ScoresTest, TheFirstLevelsOfTheIntervalAreOpenFromTheStart) {
    // Each difficulty has a document of its own, made at its first use.
    const std::vector<std::tuple<GameDifficulty, Any, std::vector<LevelState>>> cases{
        {GameDifficulty::Normal, Any(3), {Unlocked, Unlocked, Unlocked, Locked, Locked}},
        {GameDifficulty::Kids, Any(0), {Unlocked, Locked, Locked, Locked, Locked}},
        {GameDifficulty::Fun, Any(), {Unlocked, Locked, Locked, Locked, Locked}},
        {GameDifficulty::Baby, Any(9), {Unlocked, Unlocked, Unlocked, Unlocked, Unlocked}}};
    for (const auto& [difficulty, interval, states] : cases) {
        // The cases share one configuration. Without this the 0 of the Kids case would still be
        // there for the Fun case, which is about having no entry at all.
        mode->customViewParameters.erase(SimpleConfigurationParameters::LevelUnlockInterval);
        if (interval.HasValue()) SetUnlockInterval(interval);
        EXPECT_EQ(States(difficulty), states) << EnumName(difficulty);
    }
}

TEST_F(ScoresTest, AResultIsKeptAcrossARelaunchAndTheListHandsOutTheSameRecords) {
    SetUnlockInterval(2);
    // The values assigned to a record below are its state, best score, stars and best time, in
    // that order.
    ScoreList scores = List();
    // Compares pointers, so equal contents in two separate records would not pass.
    EXPECT_EQ(scores[0], List()[0]);
    *scores[1] = {Gold, 7200, 3, 31.5f};
    *scores[3] = {Unlocked, 1500, 1, 80};
    // Saved for Car4 but read back for Car0 by List, so the result has to be found under another
    // vehicle than the one it was saved for.
    Scores().SaveModeScores(scores, kMode, kDifficulty, VehicleType::Car4);

    Relaunch();
    const ScoreList stored = List();
    EXPECT_EQ(stored[1]->scoreBest, 7200);
    EXPECT_EQ(stored[1]->timeBest, 31.5f);
    EXPECT_EQ(stored[3]->starCount, 1);
    EXPECT_EQ(stored[4]->levelState, Locked);
}

TEST_F(ScoresTest, UnlockingALevelOpensItForEveryVehicleAlsoWhenItWasWon) {
    SetUnlockInterval(1);
    ScoreList scores = List();
    // A won level, to see that unlocking puts even this state back to Unlocked.
    scores[0]->levelState = Gold;
    Scores().SaveModeScores(scores, kMode, kDifficulty, VehicleType::Car0);
    std::vector<int> unlocked;
    Scores().LevelUnlocked.Subscribe(
        this, [&](GameMode, GameDifficulty, VehicleType, int index) { unlocked.push_back(index); });

    // The last index is past the mode's levels, the test's and the game's own.
    for (const int index : {0, 3, -1, Count(List())}) {
        Scores().UnlockLevel(kMode, kDifficulty, VehicleType::Car2, index);
    }
    // -1 and the index one past the last level are passed over without an announcement.
    EXPECT_EQ(unlocked, (std::vector<int>{0, 3}));
    // The unlocking was done for Car2, and States reads for Car0.
    EXPECT_EQ(States(), (std::vector<LevelState>{Unlocked, Locked, Locked, Unlocked, Locked}));
    EXPECT_EQ(List()[0]->starCount, 0) << "only the state changes";

    // The test saves nothing after unlocking, so the states can survive the relaunch only if
    // UnlockLevel stored them itself.
    Relaunch();
    EXPECT_EQ(States(), (std::vector<LevelState>{Unlocked, Locked, Locked, Unlocked, Locked}));
}

TEST_F(ScoresTest, AStoredDocumentIsExtendedToNewLevelsAndOpensTheFirstForTheVehiclesWithStarsOnTheLast) {
    const std::string path = "Scores/Tutorial_Normal";
    // Reads the document from storage at each call, apart from the list that the manager hands
    // out.
    const auto stored = [&] { return Serializer::Deserialize<ScoresData>(*Scores().ReadData(path)); };
    const auto record = [](LevelState state, int stars) {
        auto made = std::make_shared<LevelScoreData>();
        made->levelState = state;
        made->starCount = stars;
        return made;
    };
    // {the last stored level's records, what the first new level gets, whether the longer document is stored}
    using Records = std::vector<std::pair<VehicleType, std::shared_ptr<LevelScoreData>>>;
    // In the first case Car0 has no star on the last stored level and Car3 has one, so the first
    // new level opens for Car3 alone. In the second case nobody has a record there, so nothing
    // opens and the stored document keeps its two levels.
    const std::vector<std::tuple<Records, std::vector<VehicleType>, bool>> cases{
        {{{VehicleType::Car0, record(Unlocked, 0)}, {VehicleType::Car3, record(Unlocked, 1)}},
         {VehicleType::Car3},
         true},
        {{}, {}, false}};
    for (const auto& [last, opened, isStored] : cases) {
        ScoresData document;
        document.modeScores.resize(2);
        document.modeScores[0].Set(VehicleType::Car0, record(Unlocked, 2));
        for (const auto& [type, made] : last) document.modeScores[1].Set(type, made);
        Scores().SaveData(path, document);
        // Makes the manager load the document just written instead of going on with what it holds
        // from the case before.
        Relaunch();

        const ScoreList scores = List();
        // The list handed out covers every level of the mode in both cases, also where the stored
        // document stays short.
        ASSERT_EQ(scores.size(), LevelDataManager::Instance().GetLevelList(kMode).size());
        // Index 2 is the first level that the stored document does not know. It reads as open for
        // Car0 although only Car3 earned it.
        EXPECT_EQ(States()[2], opened.empty() ? Locked : Unlocked);
        std::shared_ptr<ScoresData> kept = stored();
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->modeScores.size(), isStored ? scores.size() : 2u);
        if (isStored) {
            std::vector<VehicleType> keys;
            for (const auto& [type, made] : kept->modeScores[2]) keys.push_back(type);
            EXPECT_EQ(keys, opened);
            // Only the first new level gets an entry, and the one after it stays empty.
            EXPECT_TRUE(kept->modeScores[3].empty());
        }
    }
}

TEST_F(ScoresTest, AVehicleOpensTheLevelsMadeForItFoundByName) {
    SetUnlockInterval(1);
    // Only two levels have an entry, so an entry's place in the table is not its level's.
    for (const auto& [name, vehicle] : {std::pair{"level04", VehicleType::Car5}, {"level02", VehicleType::Car1}}) {
        auto level = std::make_shared<ModeLevelConfig>();
        level->vehicleType = vehicle;
        mode->levelsConfig.Set(name, level);
    }
    int announced = 0;
    Scores().AllLevelsUnlocked.Subscribe(this, [&] { ++announced; });

    Scores().UnlockLevelsWithVehicleType(VehicleType::Car5);
    // One announcement for the call, not one for each level, as the opening of all levels below
    // confirms.
    EXPECT_EQ(announced, 1);
    // The first level is open through the interval and the fourth through its entry for Car5. The
    // second is made for Car1 and stays locked.
    EXPECT_EQ(States(), (std::vector<LevelState>{Unlocked, Locked, Locked, Unlocked, Locked}));

    Scores().UnlockAllLevels();
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(States(), std::vector<LevelState>(5, Unlocked));
}

TEST_F(ScoresTest, CountersCountTheOpenLevelsWithStarsAndAVehicleItsOwnLevelsByName) {
    // Opens all five levels, so that the one locked below is locked by its record alone.
    SetUnlockInterval(5);
    auto level = std::make_shared<ModeLevelConfig>();
    level->vehicleType = VehicleType::Car3;
    mode->levelsConfig.Set("level04", level);
    // Of the records below, the first and the fourth count. The second is open but has no stars,
    // and the fifth has stars but is locked, which makes the 2 expected from the counter.
    ScoreList scores = List();
    *scores[0] = {Gold, 9000, 3, 20};
    *scores[1] = {Unlocked, 0, 0, 0};
    *scores[3] = {Unlocked, 4000, 1, 50};
    *scores[4] = {Locked, 0, 2, 0};
    Scores().SaveModeScores(scores, kMode, kDifficulty, VehicleType::Car0);
    Chosen().SetGameMode(kMode);

    Object& counter = Spawn(R"({"components": {"SpriteFont": {}, "Label": {},
        "MissionCountForCurrentGameMode": {"title": ".", "titleAppendix": " WON"}}})");
    // The total takes in the game's own levels of the mode as well, so it is computed and not
    // written as 5.
    EXPECT_EQ(counter.Get<Label>()->Text(), fmt::format("2/{} WON", Count(List())));

    // Done before the vehicle's counter is spawned, because a counter counts only for a vehicle
    // that is owned.
    StoreManager::Instance().ForceUnlockIAP("iap_unlock_car_3");
    MissionCountForSpecifiedVehicle& vehicle =
        *Spawn(R"({"components": {"MissionCountForSpecifiedVehicle": {"vehicleType": "Car3"}}})")
             .Get<MissionCountForSpecifiedVehicle>();
    RunFrames();  // It counts once it knows its vehicle's store item.
    // Only level04 is made for Car3. Its record, at index 3, is open with one star, so it is
    // passed too.
    EXPECT_EQ(vehicle.totalLevels, 1);
    EXPECT_EQ(vehicle.passedLevels, 1);
    vehicle.SetGarageVehicle(VehicleType::Car1);
    // The new vehicle has no level of its own, and the count changes within the call, with no
    // frame run.
    EXPECT_EQ(vehicle.totalLevels, 0);
}

TEST_F(ScoresTest, TheModeCounterShowsThePictureOfTheChosenVehicleOnly) {
    Chosen().SetGameMode(kMode);
    Chosen().SetVehicleType(VehicleType::Car2);
    Object& counter = Spawn(R"({"components": {"SpriteFont": {}, "Label": {},
        "MissionCountForCurrentGameMode": {"title": ".", "imagesParent": "Pictures"}},
        "children": [{"name": "Pictures", "children": [{"name": "Car2"}, {"name": "Car5"}, {"name": "Van"}]}]})");
    const auto shown = [&](const char* name) { return counter.FindChild("Pictures")->FindChild(name)->IsActiveSelf(); };
    EXPECT_TRUE(shown("Car2"));
    EXPECT_FALSE(shown("Car5"));
    EXPECT_FALSE(shown("Van"));
    Chosen().SetVehicleType(VehicleType::Car5);
    // No frame runs between the choice and these checks, so the counter has to change its picture
    // as soon as the vehicle is chosen.
    EXPECT_FALSE(shown("Car2"));
    EXPECT_TRUE(shown("Car5"));

    // A vehicle without a picture shows none, and is still the one that the counter follows.
    Object& bare = Spawn(R"({"components": {"MissionCountForCurrentGameMode": {"imagesParent": "Pictures"}},
        "children": [{"name": "Pictures", "children": [{"name": "Van"}]}]})");
    EXPECT_EQ(bare.Get<MissionCountForCurrentGameMode>()->currentVehicleType, VehicleType::Car5);
}

TEST_F(ScoresTest, AVehicleCardCountsOnlyOnceTheStoreSaysTheVehicleIsOwned) {
    SetUnlockInterval(5);
    auto level = std::make_shared<ModeLevelConfig>();
    level->vehicleType = VehicleType::Car3;
    mode->levelsConfig.Set("level02", level);
    ScoreList scores = List();
    *scores[1] = {Unlocked, 4000, 2, 50};
    Scores().SaveModeScores(scores, kMode, kDifficulty, VehicleType::Car0);
    Chosen().SetGameMode(kMode);

    // The counter takes its vehicle from the card round it, and that vehicle is sold in the store.
    Object& card = Spawn(R"({"components": {"GarageVehicleTypeID": {"vehicleType": "Car3"}}, "children": [
        {"name": "Open"}, {"name": "Shut"}, {"name": "Count", "components": {"SpriteFont": {"text": "-"}, "Label": {},
        "MissionCountForSpecifiedVehicle": {"stateUnlocked": "../Open", "stateLocked": "../Shut", "spriteText": "."}}}]})");
    RunFrames();
    const MissionCountForSpecifiedVehicle& counter = *card.FindChild("Count")->Get<MissionCountForSpecifiedVehicle>();
    EXPECT_EQ(counter.vehicleType, VehicleType::Car3);
    EXPECT_TRUE(card.FindChild("Shut")->IsActiveSelf());
    EXPECT_FALSE(card.FindChild("Open")->IsActiveSelf());
    EXPECT_EQ(card.FindChild("Count")->Get<Label>()->Text(), "-") << "a locked vehicle's count is never shown";

    StoreManager::Instance().ForceUnlockIAP("iap_unlock_car_3");
    // The card was built while the vehicle was locked and is not spawned again, so it has to
    // notice the purchase by itself during these frames.
    RunFrames();
    ASSERT_TRUE(StoreManager::Instance().ItemPurchuaseCheck(IAPItemID::iap_unlock_car_3));
    EXPECT_FALSE(card.FindChild("Shut")->IsActiveSelf());
    EXPECT_TRUE(card.FindChild("Open")->IsActiveSelf());
    // One level is made for Car3, and its two stars make it a passed one.
    EXPECT_EQ(card.FindChild("Count")->Get<Label>()->Text(), "1/1");
}

TEST_F(ScoresTest, TheStarSummaryShowsTheRichestDifficultyFirstAndThenFadesToTheNext) {
    for (const auto& [difficulty, stars] : {std::pair{GameDifficulty::Kids, 1}, {GameDifficulty::Baby, 3}}) {
        ScoreList scores = List(difficulty);
        // Three levels with the same stars each: 3 × 1 = 3 for Kids and 3 × 3 = 9 for Baby. Kids
        // is saved first, so the order of the labels cannot come from the order of saving.
        for (int i = 0; i < 3; ++i) *scores[i] = {Unlocked, 100, stars, 10};
        Scores().SaveModeScores(scores, kMode, difficulty, VehicleType::Car0);
    }
    AnimatedStarDisplay& display = *Spawn(R"({"components": {"AnimatedStarDisplay": {"starDisplay": "Panel",
        "gameMode": "Tutorial"}}, "children": [{"name": "Panel", "include": "Prefabs/Gui/StarTotal"}]})")
                                        .Get<AnimatedStarDisplay>();
    RunFrames();
    // Only the two difficulties with stars get a label.
    ASSERT_EQ(display.starLabels.size(), 2u);
    const StarDisplay& first = *display.starLabels[0];
    const StarDisplay& second = *display.starLabels[1];
    EXPECT_EQ(first.Owner().Name(), "INVINCIBLE");
    EXPECT_EQ(first.StarCount(), 9);
    EXPECT_EQ(second.Owner().Name(), "EASY");
    // Three stars can be won on each level of the difficulty, played or not.
    EXPECT_EQ(second.StarMax(), 3 * Count(List(GameDifficulty::Kids)));
    EXPECT_EQ(second.Opacity(), 0);

    // The first fade begins after one and a half showing times, and takes a second. In frames of half a second the
    // fade's first frame blends by nothing, its second by the half second that had passed at the first, and its third
    // ends it.
    const auto frame = [&] { engine->RunFrame(0.5); };
    // Nine frames make 4.5 seconds, after which the first label is still fully shown.
    for (int i = 0; i < 9; ++i) frame();
    EXPECT_EQ(first.Opacity(), 1);
    frame();
    EXPECT_EQ(first.Opacity(), 1);
    EXPECT_EQ(second.Opacity(), 0);
    frame();
    // Half of the one-second fade: the first label has lost 0.5 and the second has gained as much.
    EXPECT_FLOAT_EQ(first.Opacity(), 0.5f);
    EXPECT_FLOAT_EQ(second.Opacity(), 0.5f);
    frame();
    EXPECT_EQ(first.Opacity(), 0);
    EXPECT_EQ(second.Opacity(), 1);
}

}  // namespace
}  // namespace game
