/*
 * Checks what a session reads from disk and keeps between runs: level files, element templates,
 * mission lists, persistent state, scenery, hints and build details. A session test fills the
 * fixture's level with Place, writes its own resources, calls Open to save the level and start the
 * game, and then lets frames run until a state or scene is reached. Files damaged on purpose are
 * written after Open where Open would otherwise replace them or the game should start first. Many
 * expectations count log lines, so the wording of those messages matters here.
 */
#include "game/audio_performance/performance/device_performance.h"
#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/utils/io_utils.h"
#include "game/session/build_version/build_info.h"
#include "game/session/build_version/build_version.h"
#include "game/session/hints/hints_data_manager.h"
#include "game/session/levels/level_data_manager.h"
#include "game/session/levels/obstacle.h"
#include "game/session/levels/persistent_level_state.h"
#include "game/session/levels/scenery_data_manager.h"
#include "game/session/levels/scenery_segments.h"
#include "game/vehicles/vehicle.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

// The component names its child by path, so every gate made from this template has exactly one
// child transform for a level's parameters to move.
constexpr const char* kGate =
    R"({"components": {"ObstacleWithChild": {"childTransforms": ["Bar"]}}, "children": [{"name": "Bar"}]})";

TEST_F(SessionTest, ALevelFileKeepsPlacementsAndTheTypesOfKeysAndValues) {
    ParameterMap& parameters = Place("Gate", {1, 2, 3});
    // The two keys spell the same name but differ in type, and their values are a float and an
    // int. The copy must keep both entries apart.
    parameters.Set(LevelSettingsParameters::DefaultTimeLimit, 1.0f);
    parameters.Set("DefaultTimeLimit", 1);
    parameters.Set("children", Array<TransformValue>{TransformValue({4, 5, 6}, {}, {2, 2, 2}), TransformValue()});

    const auto copy = ObjectSerializer::CloneGraph(level);
    ASSERT_TRUE(copy);
    const LevelElementSerializable& record = *copy->elements.At("Gate").front();
    EXPECT_EQ(record.transformValue.Position(), Vector3(1, 2, 3));
    // Place sets a position and nothing else, so the expected scale of one is the default that the
    // round trip has to keep.
    EXPECT_EQ(record.transformValue.Scale(), Vector3(1, 1, 1));
    EXPECT_EQ(record.elementParameters->At(LevelSettingsParameters::DefaultTimeLimit), Any(1.0f));
    EXPECT_EQ(record.elementParameters->At("DefaultTimeLimit"), Any(1));
    EXPECT_EQ(record.elementParameters->At("children").As<Array<TransformValue>>()[0].Position(), Vector3(4, 5, 6));
}

TEST_F(SessionTest, ATransformOfTheWrongCountIsRefusedAsItIsRead) {
    // One damaged byte in the document turns an item's tag into one that the reader skips.
    const std::optional<std::string> damaged =
        ReadFile(Path(KALDER_TESTS_FOLDER) / "fuzz/regressions/xml_document/transform_item_skipped.xml");
    ASSERT_TRUE(damaged);
    const TransformValue placed({4, 5, 6}, {}, {2, 2, 2});
    const std::string written(AsText(*Serializer::SerializeXML(placed)));
    // One altered byte leaves the length alone, so equal lengths tie the stored file to the format
    // written today. If the format changes, this fails first and shows that the stored file no
    // longer matches it.
    EXPECT_EQ(written.size(), damaged->size()) << written;
    EXPECT_TRUE(Serializer::DeserializeXML<TransformValue>(AsBytes(written)));
    // Cleared so that the count below covers the damaged read alone.
    log.clear();
    EXPECT_FALSE(Serializer::DeserializeXML<TransformValue>(AsBytes(*damaged)));
    EXPECT_EQ(CountLogged("a transform's position holds 2 numbers, not 3"), 1);
}

TEST_F(SessionTest, WhatIsWrongWithOneElementIsLoggedAndCostsNoOther) {
    WriteResource("Prefabs/PerLevel/Gate.json", kGate);
    WriteResource("Prefabs/PerLevel/Broken.json", R"({"components": {"NoSuchClass": {}}})");
    // Placed twice on purpose: the failed look-up of the template is logged once, while each
    // placed record logs its own missing instance, hence 1 and 2 below.
    Place("Missing", {});
    Place("Missing", {});
    Place("Broken", {});
    Place("Gate", {});
    // A number where an array of transforms belongs gives the first of the two complaints about
    // this parameter. The last gate gives the second, with two transforms for its single child.
    Place("Gate", {}).Set("childrenTransforms", 7);
    Place("Gate", {}).Set(LevelElementParameters::MinimumPerformanceClass, DevicePerformanceClass::Medium);
    Place("Gate", {0, 0, 9})
        .Set("childrenTransforms", Array<TransformValue>(2, TransformValue({0, 1, 0}, {}, {1, 1, 1})));
    Open();
    DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Medium);
    ASSERT_TRUE(Reaches(GameState::Playing));

    EXPECT_EQ(CountLogged("Element not found at Missing"), 1);
    EXPECT_EQ(CountLogged("Element instance not found Missing"), 2);
    EXPECT_EQ(CountLogged("NoSuchClass"), 1);
    EXPECT_EQ(CountLogged("Gate: the parameter 'childrenTransforms'"), 2);
    const auto gates = Find::All<ObstacleWithChild>();
    ASSERT_EQ(gates.size(), 3u);
    // The last gate stands at (0, 0, 9) and moves its child by (0, 1, 0), which makes (0, 1, 9) in
    // the world. The surplus transform does not stop the first from being applied.
    EXPECT_EQ(gates.back()->childTransforms[0]->Position(), Vector3(0, 1, 9));
}

TEST_F(SessionTest, ADamagedLevelFileLeadsBackToTheMenu) {
    Open();
    // Open has just written a good file under this name, so the damage has to come after it and
    // before any frame runs.
    WriteResource("Levels/Template/test.bytes", "not a level");
    ASSERT_TRUE(RunUntil([] { return Scenes::IsLoaded("menu"); }));
    EXPECT_EQ(CountLogged("Levels/Template/test is missing or unreadable"), 1);
}

TEST_F(SessionTest, TheFreeRoamLevelLoadsButIsNoMissionOfItsMode) {
    Open();
    const std::vector<std::string>& missions = LevelDataManager::Instance().GetLevelList(GameMode::Sandbox);
    // Stops the test here on an empty list, since front() on an empty vector is undefined.
    ASSERT_FALSE(missions.empty());
    EXPECT_EQ(missions.front(), "level01");
    EXPECT_EQ(std::ranges::count(missions, "FreeRoam"), 0);
    // The level is left out of the mode's list, yet asking for it by name must still find its
    // data.
    EXPECT_TRUE(LevelDataManager::Instance().GetLevelData(LevelDataManager::freeRoamLevelName, GameMode::Sandbox));
}

TEST_F(SessionTest, ABrokenCarTemplateLeadsBackToTheMenu) {
    Open();
    // The JSON ends right after a key. This replaces the car that the fixture wrote for the Normal
    // difficulty.
    WriteResource("Prefabs/PerLevel/Vehicles/Car0/Normal/Car.json", "{\"components\": ");
    ASSERT_TRUE(RunUntil([] { return Scenes::IsLoaded("menu"); }));
    EXPECT_GE(CountLogged("Prefabs/PerLevel/Vehicles/Car0/Normal/Car"), 1);
    EXPECT_EQ(CountLogged("Cannot load the level: it has no vehicle"), 1);
    // Reaching the menu is not enough: the failed load must also have ended, not stay marked as
    // under way.
    EXPECT_FALSE(Session().IsLoadingLevel());
}

TEST_F(SessionTest, AnObstacleChargesOnceARunAndARestartPutsItBack) {
    WriteResource("Prefabs/PerLevel/Block.json", R"({"layer": "IgnoreVehicleCollisions", "components": {
        "Obstacle": {"collisionPenalty": 2}, "BoxCollider": {}, "RigidBody": {"useGravity": false}}})");
    Place("Block", {5, 0, 2});
    Open();
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Reaches(GameState::Playing));
        const Object& block = Find::First<Obstacle>()->Owner();
        // In the second run this shows that the restart undid the pushes of the first.
        EXPECT_EQ(block.Position(), Vector3(5, 0, 2));
        for (const float speed : {2.0f, -2.0f, 20.0f}) {
            // Forward, back and hard forward again, so the block is struck more than once in a
            // run. The penalty must still be 2 and not 4.
            Session().GetVehicle()->Rigidbody()->SetVelocity({0, 0, speed});
            RunSeconds(0.7);
        }
        EXPECT_EQ(Session().PenaltyTime(), 2);
        Session().RestartLevel();
    }
}

// A bare client of the state manager that remembers what it is handed. Its identifier is the same
// for every instance, so only the level's name can tell two stored values apart.
class Pickup : public Component, public IPersistentLevelObject {
public:
    Any state;

    std::string ElementGUID() const override { return "coin"; }
    void SetElementGUID(std::string) override {}
    void SetObjectState(const Any& stored) override { state = stored; }
};
REGISTER(Pickup, Component) {}

// Chooses the level before registering, because the state handed to a new client is the one stored
// for the level chosen at that moment.
Pickup& EnrolIn(const char* levelName) {
    SessionTest::Chosen().SetLevelName(levelName);
    Pickup& pickup = Object::Create("Pickup").Add<Pickup>();
    PersistentLevelStateManager::Instance().RegisterClient(pickup);
    return pickup;
}

TEST_F(SessionTest, EachLevelKeepsItsOwnPersistentState) {
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    for (const auto& [levelName, value] : {std::pair("a", 1), std::pair("b", 2)}) {
        Pickup& pickup = EnrolIn(levelName);
        // The second pass matters most: "a" already holds a value for the same identifier, and
        // none of it may show up in "b".
        EXPECT_FALSE(pickup.state.HasValue());
        pickup.StateChanged.Raise(pickup, value);
        Session().RestartLevel();
        pickup.Owner().DestroyNow();
    }
    // Destroying a client must also take it off the manager's list, or the list would keep entries
    // for objects that are gone.
    EXPECT_TRUE(PersistentLevelStateManager::Instance().PersistentObjects().empty());

    Relaunch();
    // Both levels are asked after the relaunch, so a save of "b" that overwrote "a" would show in
    // the next line.
    EXPECT_EQ(EnrolIn("b").state, Any(2));
    EXPECT_EQ(EnrolIn("a").state, Any(1));
}

TEST_F(SessionTest, ADamagedLevelStateStartsAfreshQuietlyAndCostsNoOtherLevel) {
    using Manager = PersistentLevelStateManager;
    PersistentLevelState kept;
    kept.objectsState.push_back({"coin-1", Any(true)});
    Manager::SaveLevelState(kept, "a", GameMode::Sandbox);
    Manager::SaveLevelState(kept, "b", GameMode::Sandbox);
    const Path damaged = Path(IOUtils::DataPath()) / "LevelState/b_Sandbox.txt";
    // Proves that the path is the one the manager uses. Otherwise the damage could land in a file
    // that nobody reads, and the empty state below would prove nothing.
    ASSERT_TRUE(FileExists(damaged));
    ASSERT_TRUE(WriteFileAtomically(damaged, "not a state"));
    log.clear();
    EXPECT_TRUE(Manager::LoadLevelState("b", GameMode::Sandbox).objectsState.empty());
    EXPECT_EQ(std::ranges::count_if(log, [](const LogEntry& entry) { return entry.level == LogLevel::Warning; }), 0);
    EXPECT_EQ(Manager::LoadLevelState("a", GameMode::Sandbox).objectsState.size(), 1u);
}

TEST_F(SessionTest, ASceneryReplacesTheOneBefore) {
    WriteResource("Prefabs/Common/Tree.json", R"({"components": {"NestedLevelElement": {}}})");
    Place("Tree", {1, 0, 0});
    // The elements hold the fixture's Vehicles/Car as well as the tree. The car has no template
    // among the scenery's, so each of the two loads logs it once.
    const SceneryData scenery{std::make_shared<ScenerySettings>(), level.elements};
    WriteResource("Sceneries/wood.bytes", AsText(*Serializer::Serialize(scenery)));

    SceneryDataManager::Instance().LoadScenery("wood");
    EXPECT_EQ(SceneryDataManager::Instance().LoadScenery("wood")->name, "wood");
    // Two loads of one tree leave one element, not two.
    EXPECT_EQ(SceneryDataManager::GetAllElements().size(), 1u);
    EXPECT_EQ(CountLogged("does not exist: Vehicles/Car"), 2);
}

TEST_F(SessionTest, SceneryIsHiddenOnlyInItsListedLevels) {
    Open();
    Object& fence = Spawn(R"({"components": {"SceneryElementDisable": {"levelsToDisable": [{"level": 2}]}}})");
    ASSERT_TRUE(Reaches(GameState::Playing));
    // The listed number counts from zero: 2 hides the fence in level03 and not in level02. The
    // name without a number follows the hidden case, so it also shows that the fence comes back.
    for (const auto& [levelName, isShown] : {std::pair("level03", false), {"bonus", true}, {"level02", true}}) {
        Chosen().SetLevelName(levelName);
        // Raised by hand, which makes the fence look at the chosen level again without loading
        // one.
        Session().VehicleLoaded.Raise();
        EXPECT_EQ(fence.IsActive(), isShown) << levelName;
    }
}

TEST_F(SessionTest, ASegmentIsAddedOnceUntilTheGameChangesItsScene) {
    WriteResource("Scenes/segment_a.json", R"({"objects": [{"name": "SegmentA", "tag": "Segment"}]})");
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    const Object& trigger = Spawn(R"({"position": [0, 0, 40], "components": {
        "LoadLevelAdditiveTrigger": {"levelToLoad": "segment_a"}, "BoxCollider": {"isTrigger": true, "size": [4, 4, 4]}}})");
    Spawn(R"({"components": {"ScenerySegmentConnectorElement": {}}})");
    Object& car = Session().GetVehicle()->Owner();
    // Puts the car in the trigger and then far outside it, with a few frames at each place so that
    // contacts and the loading can happen.
    const auto driveThrough = [&] {
        car.SetPosition(trigger.Position());
        RunFrames(5);
        car.SetPosition({0, 0, -40});
        RunFrames(5);
    };
    const auto segments = [] { return Find::AllTagged("Segment").size(); };

    driveThrough();
    EXPECT_EQ(segments(), 1u);
    driveThrough();
    EXPECT_EQ(segments(), 1u);
    // Only the event is raised and no scene is changed, so the first segment stays and the next
    // visit makes two.
    KalderSceneManager::LoadSceneStarted->Raise("menu");
    driveThrough();
    EXPECT_EQ(segments(), 2u);
}

TEST_F(SessionTest, AModesHintsAreFollowedByTheDefaultOnes) {
    const auto write = [this](const char* file, const Array<std::string>& hints) {
        WriteResource(file, AsText(*Serializer::SerializeXML(hints)));
    };
    write("Hints/defaultHints.xml", {"common"});
    write("Hints/SandboxHints.xml", {"own"});
    write("Hints/TemplateHints.xml", {});
    const HintsDataManager hints;
    // The mode's own hint has index 0 and the default one follows at 1, which leaves index 2 out
    // of range.
    EXPECT_EQ(hints.GetHint(GameMode::Sandbox, 1).text, "common");
    EXPECT_EQ(hints.GetRandomHint(GameMode::Template).text, "common");
    EXPECT_EQ(hints.GetHint(GameMode::Sandbox, 2).text, "HINT DATA ERROR");
}

TEST_F(SessionTest, TheShippedBuildInfoReads) {
    const auto info = BuildInfoDataManager::LoadBuildInfo();
    ASSERT_TRUE(info);
    // The pattern has to cover the whole text. Its dots take any character, so the date is checked
    // for its shape and not for its digits.
    EXPECT_THAT(info->ToString(), testing::MatchesRegex("RELEASE BUILD, version .*, build [0-9]+, 20../../.. ..:.."));
}

using BuildVersionTest = EngineTest;

TEST_F(BuildVersionTest, TheDetailsTakeThePlacedObjectFirstAndAreMadeAgainOnceGone) {
    Object& placed = Object::Create("Placed");
    const Ref<BuildVersion> first = placed.Add<BuildVersion>();
    Object& later = Object::Create("Later");
    later.Add<BuildVersion>();
    EXPECT_EQ(BuildVersion::Instance(), first);

    // Both placed objects go, so the next call has none to find and must make its own, which the
    // call after that returns again.
    placed.DestroyNow();
    later.DestroyNow();
    const Ref<BuildVersion> again = BuildVersion::Instance();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Owner().Name(), "BuildVersion");
    EXPECT_EQ(BuildVersion::Instance(), again);
}

}  // namespace
}  // namespace game
