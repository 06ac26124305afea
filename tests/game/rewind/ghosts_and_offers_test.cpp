/*
 * Checks ghost recordings from the table of records through saving and loading to playback, and
 * then the challenge strings that lead to a level. Tables are built from a small record helper,
 * serialized, stored by the ghost manager under a name made from the chosen level settings, and
 * read back by the ghost player. Those settings are global, so a test sets the level name before
 * each save or load that depends on it. Much of the weight lies on bad input: cut files, wrong
 * counts, names with path separators and malformed challenges must be refused without disturbing
 * what is already there.
 */
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/storage/serializer.h"
#include "game/rewind/crash_handling.h"
#include "game/rewind/ghosts/ghost_manager.h"
#include "game/rewind/ghosts/ghost_player.h"
#include "game/rewind/multiplayer/async_multiplayer.h"
#include "platform/storage/stored_settings.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

// Records differ in z and time alone, so a test can tell from the position which record was used.
GhostRecord At(float time, float z) {
    return GhostRecord(Vector3(0, 0, z), Quaternion::Identity(), Quaternion::Identity(), Quaternion::Identity(), time);
}

TEST(GhostRecordsTest, ATableKeepsItsCountAndADamagedOneIsNoGhost) {
    const std::vector<GhostRecord> slots(6000, At(0, 0));
    // The count limits the data and the data limits the count: 5 of 6000 slots leaves 5 records,
    // and 9000 of 6000 becomes 6000.
    EXPECT_EQ(GhostRecordsTable(5, slots, 1).Data.size(), 5u);
    EXPECT_EQ(GhostRecordsTable(9000, slots, 1).Count, 6000);

    GhostRecordsTable good(3, {At(0, 0), At(0.1f, 1), At(0.2f, 2)}, 0.2f);
    EXPECT_TRUE(good.IsPlayable());
    // Each copy breaks one rule of a playable table: at least two records, a count no larger than
    // the data, and times that do not run backwards (0.05 after 0.1).
    GhostRecordsTable shortOne = good, countPastData = good, backwards = good;
    shortOne.Count = 1;
    countPastData.Count = 7;
    backwards.Data[2].FrameTime = 0.05f;
    for (const GhostRecordsTable* bad : {&shortOne, &countPastData, &backwards}) EXPECT_FALSE(bad->IsPlayable());

    // Through the file form, and garbage that is no table.
    const std::optional<Bytes> bytes = Serializer::Serialize(good);
    ASSERT_TRUE(bytes);
    // The file names the types as the ghosts shipped with the game do.
    const std::string text(bytes->begin(), bytes->end());
    EXPECT_NE(text.find("YarvoGhost.GhostRecordsTable"), std::string::npos);
    // The comma matters: without it the search would also be met by the table's own name, which
    // begins with the same letters.
    EXPECT_NE(text.find("YarvoGhost.GhostRecord,"), std::string::npos) << text;
    const std::shared_ptr<GhostRecordsTable> read = Serializer::Deserialize<GhostRecordsTable>(*bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Count, 3);
    EXPECT_FLOAT_EQ(read->Data[2].BodyPosition_z, 2);
    EXPECT_EQ(read->Data[1].WheelsRotations_w.size(), 2u);
    // Half a file must give a null pointer, not a table with the records that happened to be
    // readable.
    Bytes damaged(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(bytes->size() / 2));
    EXPECT_FALSE(Serializer::Deserialize<GhostRecordsTable>(damaged));
}

class RewindTest : public EngineTest {};

TEST_F(RewindTest, TheNameFollowsTheChoiceAndNeverLeavesItsFolder) {
    GhostManager& manager = *Spawn(R"({"components": {"GhostManager": {}}})").Get<GhostManager>();
    LevelSettings& chosen = GameSettings::Instance().levelSettings;
    chosen.SetGameMode(GameMode::Template);
    chosen.SetVehicleType(VehicleType::Car3);
    chosen.SetGameDifficulty(GameDifficulty::Kids);
    chosen.SetLevelName("my_level");
    // The chosen difficulty is Kids, yet the name carries "Normal". Turning includeLvlSpecificData
    // off drops that part and the vehicle, so ghosts of different cars would then share one name.
    EXPECT_EQ(manager.Filename(), "ghost_Normal_Template_Car3_my_level");
    manager.includeLvlSpecificData = false;
    EXPECT_EQ(manager.Filename(), "ghost_Template_my_level");

    // Both kinds of slash are refused, since either can act as a path separator. The refusal shows
    // as an empty file name, and Save then returns false.
    for (const char* name : {"../../outside", "a/b", "a\\b"}) {
        chosen.SetLevelName(name);
        EXPECT_EQ(manager.Filename(), "") << name;
        EXPECT_FALSE(manager.Save(AsBytes("x"), ".bin", false));
    }
}

TEST_F(RewindTest, AFailedSaveKeepsTheOldGhostAndAnnouncesNothing) {
    GhostManager& manager = *Spawn(R"({"components": {"GhostManager": {}}})").Get<GhostManager>();
    GameSettings::Instance().levelSettings.SetLevelName("kept");
    int saved = 0;
    manager.GhostSaved.Subscribe(&manager, [&saved] { ++saved; });
    ASSERT_TRUE(manager.Save(AsBytes("first"), ".bin", false));
    ASSERT_TRUE(manager.LoadFromFile(".bin"));
    // Empty data makes the save fail. The event count stays at 1 and the earlier file keeps its
    // content.
    EXPECT_FALSE(manager.Save({}, ".bin", false));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(CountLogged("=-->FILE SAVED<--="), 1);
    // The path is logged for the failed attempt too, so two path lines stand against one "saved"
    // line.
    EXPECT_EQ(CountLogged(Engine::Options().profileFolder.string() + "/Ghosts/ghost_Normal_"), 2);  // Both saves.
    EXPECT_EQ(CountLogged("//"), 0);
    EXPECT_EQ(*manager.LoadFromFile(".bin"), Bytes(AsBytes("first").begin(), AsBytes("first").end()));
}

TEST_F(RewindTest, ADamagedGhostIsWarnedOfAndCostsNoOtherLevel) {
    Spawn(R"({"components": {"GhostManager": {}}})");
    GhostManager& manager = *GhostManager::Instance();
    GhostPlayer& player = *Spawn(R"({"components": {"GhostPlayer": {"bodyTrans": "."}}})").Get<GhostPlayer>();
    const Bytes good = *Serializer::Serialize(GhostRecordsTable(3, {At(0, 0), At(0.1f, 1), At(0.2f, 2)}, 0.2f));
    for (const char* level : {"kept", "damaged"}) {
        GameSettings::Instance().levelSettings.SetLevelName(level);
        ASSERT_TRUE(manager.Save(good, ".bin", false));
    }
    // The loop ended with "damaged" chosen, so the half file replaces that level's ghost and
    // "kept" stays whole.
    ASSERT_TRUE(manager.Save(Bytes(good.begin(), good.begin() + std::ssize(good) / 2), ".bin", false));
    // Cleared so that the count below covers the load alone and not the saves before it.
    log.clear();
    EXPECT_FALSE(player.LoadGhostDataFile());
    EXPECT_EQ(std::ranges::count_if(log,
                                    [](const LogEntry& entry) {
                                        return entry.level == LogLevel::Warning &&
                                               entry.text.find("_damaged is damaged") != std::string::npos;
                                    }),
              1);
    // The failed load must leave the player usable: the same player now loads the other level's
    // ghost.
    GameSettings::Instance().levelSettings.SetLevelName("kept");
    EXPECT_TRUE(player.LoadGhostDataFile());
}

TEST_F(RewindTest, PlaybackStartsAtTheFirstRecordAndNeedsTwo) {
    Object& car =
        Spawn(R"({"name": "Ghost", "children": [{"name": "Car", "components": {"GhostPlayer": {"bodyTrans": "."}}}]})");
    GhostPlayer& player = *car.GetInChildren<GhostPlayer>();
    int ended = 0;
    player.PlaybackEnded.Subscribe(&player, [&ended] { ++ended; });
    // The last two records share the time 0.1. Equal times are accepted; only a step backwards
    // makes a table unplayable.
    player.LoadGhostData(GhostRecordsTable(3, {At(0, 0), At(0.1f, 1), At(0.1f, 1)}, 0.1f));
    ASSERT_TRUE(player.HasGhost());
    player.Play();
    RunSeconds(0.5);  // No session: the clock reads 0, the time of the first record.
    EXPECT_FLOAT_EQ(player.Owner().Position().z, 0);
    // Half a second is longer than the 0.1 s recording, so an end here would mean that playback
    // ran on frame time instead of the session clock.
    EXPECT_EQ(ended, 0);

    player.LoadGhostData(GhostRecordsTable(1, {At(0, 5)}, 0));  // One record is no drive.
    EXPECT_FALSE(player.HasGhost());
}

TEST_F(RewindTest, TheRecordLookupFindsTheOneAtOrBeforeTheTime) {
    Object& car = Spawn(R"({"components": {"GhostPlayer": {}}})");
    GhostPlayer& player = *car.Get<GhostPlayer>();
    player.LoadGhostData(GhostRecordsTable(3, {At(0, 0), At(0.1f, 1), At(0.2f, 2)}, 0.2f));
    struct Case {
        float time;
        int estimate, index;
    };
    // Met on the way forward, a record at exactly the time is the end of the blend from the one before it.
    for (const Case c : {Case{0.1f, 0, 0}, Case{0.1f, 1, 1}, Case{0.15f, 0, 1}, Case{0.15f, 2, 1}, Case{0.05f, 2, 0},
                         Case{5, 0, 1}, Case{5, 2, 1}, Case{5, 9, 2}}) {
        EXPECT_EQ(player.GetFrameIndex(c.time, c.estimate), c.index) << c.time << " from " << c.estimate;
    }
}

TEST_F(RewindTest, ACancelledProtectionStaysCancelled) {
    CrashHandling& crashes = *Spawn(R"({"components": {"CrashHandling": {}}})").Get<CrashHandling>();
    crashes.invulStartTime = 3;
    crashes.StopInvulnerability();
    // The second call must change nothing: a stop that flipped the sign of the time would switch
    // the protection on again.
    crashes.StopInvulnerability();
    EXPECT_LE(crashes.invulStartTime, 0);
    EXPECT_FALSE(crashes.CrashProtectionActive());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(MultiplayerDataTest, ReadsTheWireStringsStrictly) {
    struct Case {
        const char* primary;
        const char* category;
        bool parsed;
    };
    // The first string needs two numbers around a colon. The second needs a mode name in exact
    // case, one underscore and a level name. A number in place of the mode is refused, and so is a
    // level name with its own underscore, such as "level_02".
    for (const Case c : {Case{"3:77", "Template_level02", true}, Case{"3:77", "template_level02", false},
                         Case{"3:77", "Template_level_02", false}, Case{"3:77", "4_level02", false},
                         Case{"3", "Template_level02", false}, Case{"x:1", "Template_level02", false},
                         Case{"", "Template_level02", false}}) {
        MultiplayerData data;
        EXPECT_EQ(MultiplayerData::TryParsePrimaryData(c.primary, c.category, data), c.parsed)
            << c.primary << " " << c.category;
        // After a refusal the test makes no demand on the contents of data.
        if (!c.parsed) continue;
        EXPECT_EQ(data.gameMode, GameMode::Template);
        EXPECT_EQ(data.levelName, "level02");
        EXPECT_EQ(data.GeneratePrimaryData(), c.primary);
    }
}

TEST_F(RewindTest, AChallengeForALevelThatIsNotThereLoadsNothing) {
    YarvoAsyncMultiplayerManager& bridge = YarvoAsyncMultiplayerManager::Instance();
    // One category without a mode, one whose level is a path, and one well formed but naming a
    // level that does not exist.
    for (const char* category : {"Nonsense", "Template_../../secret", "Template_level99"}) {
        bridge.PlayChallenge(true, "3:1", std::nullopt, std::nullopt, "rival", category, "Car3");
        // Gives a delayed load time to happen; checking at once could pass before the settings
        // change.
        RunSeconds(0.5);
        EXPECT_NE(GameSettings::Instance().levelSettings.GetGameplayType(), GameplayType::AsyncMultiplayer) << category;
    }
    // The category is well formed here, so the refusal has to come from the other arguments.
    bridge.PlayChallenge(true, "999:1", std::nullopt, std::nullopt, "rival", "Template_level01", "");
    RunSeconds(0.5);
    EXPECT_NE(GameSettings::Instance().levelSettings.GetGameplayType(), GameplayType::AsyncMultiplayer);
    EXPECT_GE(CountLogged("Category parsing error"), 1);
}

}  // namespace
}  // namespace game
