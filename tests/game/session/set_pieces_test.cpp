#include "game/session/levels/level_data_manager.h"
#include "game/session/set_pieces/mines.h"
#include "game/session/set_pieces/points_of_interest.h"
#include "game/vehicles/vehicle.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

constexpr const char* kBonusBox = R"({"components": {
    "BoxCollider": {"isTrigger": true, "size": [2, 2, 2]},
    "PointOfInterest": {"marker": "Marker", "visualToCollidrScaleFactor": 0.5, "timeBonus": 30}},
    "children": [{"name": "Marker"}]})";

void NameVehicle(const std::string& templateName) {
    auto mode = std::make_shared<GameModeConfig>();
    auto level = std::make_shared<ModeLevelConfig>();
    level->customViewParameters.Set(LevelDataManager::vehicleParameter, templateName);
    mode->levelsConfig.Set("test", level);
    SessionTest::Config().modeConfigs.Set(GameMode::Template, mode);
}

TEST_F(SessionTest, ALevelThatNamesAVehicleDrivesItAndFallsBackToTheGaragesCar) {
    WriteResource("Prefabs/PerLevel/Vehicles/Truck/Normal/Car.json", R"({
        "components": {"LevelElement": {}},
        "children": [{"name": "Cab", "layer": "Vehicle", "components": {
            "Vehicle": {}, "BoxCollider": {}, "RigidBody": {"useGravity": false}}}]})");
    for (const auto& [named, driven] : {std::pair{"Truck", "Cab"}, {"NoSuchVehicle", "Body"}, {"", "Body"}}) {
        Open();
        NameVehicle(named);
        Session().LoadLevel();
        ASSERT_TRUE(Reaches(GameState::Playing)) << named;
        EXPECT_EQ(Session().GetVehicle()->Owner().Name(), driven) << named;
        // The garage's choice stays as it was.
        EXPECT_EQ(Chosen().GetVehicleType(), VehicleType::Car0);
    }
}

TEST_F(SessionTest, ABonusBoxShowsItsLoadedSizeAndPaysOnceARun) {
    WriteResource("Prefabs/PerLevel/BonusBox.json", kBonusBox);
    ParameterMap& box = Place("BonusBox", {5, 0, 4});
    box.Set("boxCenter", Array<float>{0, 0, 0});
    box.Set("boxSize", Array<float>{4, 2, 6});
    box.Set("timeBonus", 10.0f);
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    PointOfInterest& point = *Find::First<PointOfInterest>();
    EXPECT_EQ(point.marker->LocalScale(), Vector3(2, 1, 3));
    EXPECT_EQ(point.timeBonus, 10);
    const float limit = Session().TimeLimit();
    const PointsOfInterestManager& manager = *PointsOfInterestManager::Instance();
    EXPECT_EQ(manager.pointsCount, 1);

    // Through the box, back out and in again.
    for (const float speed : {8.0f, -8.0f, 8.0f}) {
        Session().GetVehicle()->Rigidbody()->SetVelocity({0, 0, speed});
        RunSeconds(0.8);
    }
    EXPECT_TRUE(point.IsVisited());
    EXPECT_EQ(Session().TimeLimit(), limit + 10);
    EXPECT_EQ(manager.visitedPoints, 1);
    EXPECT_EQ(manager.remainingPoints, 0);

    // Taking the visit back takes the bonus back.
    point.SetIsVisited(false);
    EXPECT_EQ(Session().TimeLimit(), limit);
    point.SetIsVisited(true);

    // A restart keeps the box registered and unvisited, and sets the time limit afresh.
    Session().RestartLevel();
    ASSERT_TRUE(Reaches(GameState::Playing));
    EXPECT_FALSE(point.IsVisited());
    EXPECT_EQ(manager.pointsCount, 1);
    EXPECT_EQ(manager.remainingPoints, 1);
    EXPECT_EQ(Session().TimeLimit(), limit);
}

TEST_F(SessionTest, AMineGoesOffOnceAndRearmsAfterFourSecondsButNeverForBabies) {
    WriteResource("Prefabs/PerLevel/Mine.json",
                  R"({"components": {"BoxCollider": {"isTrigger": true, "size": [2, 2, 2]}, "Mine": {}}})");
    Place("Mine", {5, 0, 3});
    for (const GameDifficulty difficulty : {GameDifficulty::Normal, GameDifficulty::Baby}) {
        Open();
        Chosen().SetGameDifficulty(difficulty);
        Session().LoadLevel();
        ASSERT_TRUE(Reaches(GameState::Playing));
        const Mine& mine = *Find::First<Mine>();
        Session().GetVehicle()->Rigidbody()->SetVelocity({0, 0, 8});
        RunSeconds(0.6);
        const bool goesOff = difficulty != GameDifficulty::Baby;
        EXPECT_EQ(mine.CanApplyForce(), !goesOff);
        EXPECT_EQ(CountLogged("mine explosion"), 1);  // The easiest difficulty adds none.
        RunSeconds(3);
        EXPECT_EQ(mine.CanApplyForce(), !goesOff);
        RunSeconds(1);
        EXPECT_TRUE(mine.CanApplyForce());
    }
}

}  // namespace
}  // namespace game
