/*
 * Moves bodies into the set pieces of a level, such as bonus boxes, mines, gates and signs, and
 * checks what they do on contact and after a restart. A session test writes a prefab, places it
 * with any parameters that override it, opens the session, and then gives a body a velocity or a
 * new place and lets time run. The vehicle starts at (5, 0, 0) and is driven along z, so the
 * pieces it should meet stand at x = 5. The seesaw is tested by itself, without a session.
 */
#include "game/session/levels/level_data_manager.h"
#include "game/session/levels/transform_value.h"
#include "game/session/set_pieces/destructible_props.h"
#include "game/session/set_pieces/mines.h"
#include "game/session/set_pieces/points_of_interest.h"
#include "game/session/set_pieces/proving_grounds.h"
#include "game/session/triggers/level_triggers.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "platform/sprites/sprite_font.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

// The size and the time bonus given here are both overridden by the level that uses this box, so a
// test can tell loaded values from the template's own.
constexpr const char* kBonusBox = R"({"components": {
    "BoxCollider": {"isTrigger": true, "size": [2, 2, 2]},
    "PointOfInterest": {"marker": "Marker", "visualToCollidrScaleFactor": 0.5, "timeBonus": 30}},
    "children": [{"name": "Marker"}]})";

// Sets the vehicle's template through the mode's entry for the level "test", which has to match
// the name that Open chooses. Call it after Open and before the level is loaded, so that the load
// finds it.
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
    // The children's names tell the templates apart: Cab belongs to the truck written above and
    // Body to the fixture's own car.
    for (const auto& [named, driven] : {std::pair{"Truck", "Cab"}, {"NoSuchVehicle", "Body"}, {"", "Body"}}) {
        Open();
        NameVehicle(named);
        // Loads the level with the configuration just changed.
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
    // The loaded size (4, 2, 6) times the factor 0.5 gives (2, 1, 3). The template's own size
    // would have given (1, 1, 1).
    EXPECT_EQ(point.marker->LocalScale(), Vector3(2, 1, 3));
    EXPECT_EQ(point.timeBonus, 10);
    // Taken before the first visit, as the measure for every later check of the bonus.
    const float limit = Session().TimeLimit();
    const PointsOfInterestManager& manager = *PointsOfInterestManager::Instance();
    EXPECT_EQ(manager.pointsCount, 1);

    // Through the box, back out and in again.
    for (const float speed : {8.0f, -8.0f, 8.0f}) {
        // At 8 units a second, 0.8 seconds cover about 6.4 units. The box is 6 long around z = 4,
        // so it starts at z = 1 and the vehicle enters it from z = 0.
        Session().GetVehicle()->Rigidbody()->SetVelocity({0, 0, speed});
        RunSeconds(0.8);
    }
    EXPECT_TRUE(point.IsVisited());
    // Two entries pay one bonus: the limit grows by 10 and not by 20.
    EXPECT_EQ(Session().TimeLimit(), limit + 10);
    EXPECT_EQ(manager.visitedPoints, 1);
    EXPECT_EQ(manager.remainingPoints, 0);

    // Taking the visit back takes the bonus back.
    point.SetIsVisited(false);
    EXPECT_EQ(Session().TimeLimit(), limit);
    // Visited once more, so that the restart has both a visit and a bonus to undo.
    point.SetIsVisited(true);

    // A restart keeps the box registered and unvisited, and sets the time limit afresh.
    Session().RestartLevel();
    ASSERT_TRUE(Reaches(GameState::Playing));
    EXPECT_FALSE(point.IsVisited());
    // A box that registered again at the restart would make this 2.
    EXPECT_EQ(manager.pointsCount, 1);
    EXPECT_EQ(manager.remainingPoints, 1);
    EXPECT_EQ(Session().TimeLimit(), limit);
}

TEST_F(SessionTest, AMineGoesOffOnceAndRearmsAfterFourSecondsButNeverForBabies) {
    WriteResource("Prefabs/PerLevel/Mine.json",
                  R"({"components": {"BoxCollider": {"isTrigger": true, "size": [2, 2, 2]}, "Mine": {}}})");
    Place("Mine", {5, 0, 3});
    // Normal has to come first: its one explosion stays in the log, and the unchanged count in the
    // second pass shows that Baby added none.
    for (const GameDifficulty difficulty : {GameDifficulty::Normal, GameDifficulty::Baby}) {
        Open();
        Chosen().SetGameDifficulty(difficulty);
        // Loads the level again under the difficulty just chosen.
        Session().LoadLevel();
        ASSERT_TRUE(Reaches(GameState::Playing));
        const Mine& mine = *Find::First<Mine>();
        Session().GetVehicle()->Rigidbody()->SetVelocity({0, 0, 8});
        // About 4.8 units at this speed, enough to reach the mine's box, which spans z = 2 to 4.
        RunSeconds(0.6);
        const bool goesOff = difficulty != GameDifficulty::Baby;
        EXPECT_EQ(mine.CanApplyForce(), !goesOff);
        EXPECT_EQ(CountLogged("mine explosion"), 1);  // The easiest difficulty adds none.
        // The blast came somewhere in the first 0.6 seconds. After 3 more it is at most 3.6
        // seconds old, so the mine is still spent; after the next second it is at least 4 seconds
        // old and the mine is ready.
        RunSeconds(3);
        EXPECT_EQ(mine.CanApplyForce(), !goesOff);
        RunSeconds(1);
        EXPECT_TRUE(mine.CanApplyForce());
    }
}

/// Two gates up the vehicle's way: the first with a target in its path and one beside it that no vehicle reaches,
/// the second with no targets of its own.
class GatesTest : public SessionTest {
public:
    GatesTest() {
        // The names in HitTargetTypes are looked up in this folder, so "Pin" finds this template.
        // The child Face is what a struck pin hides.
        WriteResource("Prefabs/PerLevel/Obstacles/ProvingGrounds/Pin.json", R"({
            "components": {"RigidBody": {"mass": 2, "useGravity": false}, "BoxCollider": {"size": [1, 1, 0.2]},
                           "HitTarget": {"hideelementOnCollision": "Face"}},
            "children": [{"name": "Face"}]})");
        WriteResource("Prefabs/PerLevel/Gate.json", R"({
            "components": {"LockedGate": {"lockedState": "Locked", "unLockedState": "Unlocked"}},
            "children": [{"name": "Locked"}, {"name": "Unlocked", "active": false}]})");
        ParameterMap& first = Place("Gate", {20, 0, 0});
        // A name without a template is passed over, and its nine numbers with it.
        first.Set("HitTargetTypes", Array<std::string>{"Pin", "NoSuchTarget", "Pin"});
        // Each row holds a target's position, angles and scale, in the order of the names above.
        // The positions are in the world, not relative to the gate: the last row stands at x = 40
        // although its gate is at x = 20.
        first.Set("HitTargetTransforms", Array<float>{5,  0, 4, 0, 0,  0, 1, 1, 1,  //
                                                      0,  0, 0, 0, 0,  0, 1, 1, 1,  //
                                                      40, 0, 4, 0, 90, 0, 2, 1, 1});
        ParameterMap& second = Place("Gate", {20, 0, 10});
        // Empty lists give a gate that waits for no target of its own.
        second.Set("HitTargetTypes", Array<std::string>{});
        second.Set("HitTargetTransforms", Array<float>{});
    }

    static std::vector<Ref<LockedGate>> Gates() { return Find::All<LockedGate>(); }
};

TEST_F(GatesTest, TargetsOpenTheirGateAndARestartClosesIt) {
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    const std::vector<Ref<LockedGate>> gates = Gates();
    ASSERT_EQ(gates.size(), 2u);
    // The gates are told apart by their targets, so the test does not depend on the order in which
    // they are found.
    LockedGate& first = *(gates[0]->hitTargets.empty() ? gates[1] : gates[0]);
    LockedGate& second = *(gates[0]->hitTargets.empty() ? gates[0] : gates[1]);
    // Three names leave two targets. If the unknown name were passed over without its numbers, the
    // far target would take the middle row and stand at the origin.
    ASSERT_EQ(first.hitTargets.size(), 2u);
    HitTarget& near = *first.hitTargets[0];
    HitTarget& far = *first.hitTargets[1];
    EXPECT_EQ(far.Owner().Position(), Vector3(40, 0, 4));
    EXPECT_EQ(far.Owner().LocalScale(), Vector3(2, 1, 1));
    EXPECT_FALSE(first.IsOpen());
    EXPECT_FALSE(second.IsOpen());
    EXPECT_TRUE(first.lockedState->IsActiveSelf());

    // Counts the hits that are announced, which shows whether a target struck and pushed along
    // reports itself more than once.
    struct Counter : Referable {
        int count = 0;
        void Count(HitTarget&) { ++count; }
    } counter;
    HitTarget::TargetHit->Subscribe(&counter, &Counter::Count);
    // Into the near target and on through it.
    Session().GetVehicle()->Rigidbody()->SetVelocity({0, 0, 8});
    // One second at 8 units a second carries the vehicle beyond the near target at z = 4.
    RunSeconds(1);
    // The event is shared by all targets and outlives this local counter, so the counter has to be
    // taken off before it goes out of scope.
    HitTarget::TargetHit->UnsubscribeAll(&counter);
    EXPECT_TRUE(near.State());
    EXPECT_FALSE(near.hideelementOnCollision->IsActiveSelf());
    EXPECT_EQ(counter.count, 1);
    // The gate without targets of its own opens at any strike; the other waits for its far target.
    EXPECT_TRUE(second.IsOpen());
    EXPECT_FALSE(first.IsOpen());
    // No vehicle gets to the far target, so its hit is made by hand: first its state, then word to
    // the gate, which opens now that both targets are down.
    far.SetState(true);
    first.UpdateState(far);
    EXPECT_TRUE(first.IsOpen());
    EXPECT_TRUE(first.unLockedState->IsActiveSelf());
    EXPECT_FALSE(first.lockedState->IsActiveSelf());

    Session().RestartLevel();
    ASSERT_TRUE(Reaches(GameState::Playing));
    for (const Ref<LockedGate>& gate : Gates()) EXPECT_FALSE(gate->IsOpen());
    EXPECT_FALSE(near.State());
    EXPECT_TRUE(near.hideelementOnCollision->IsActiveSelf());
    // The near target was pushed out of its place, so standing at (5, 0, 4) again is the work of
    // the restart.
    EXPECT_NEAR(Distance(near.Owner().Position(), Vector3(5, 0, 4)), 0, 0.01f);
}

TEST_F(SessionTest, KnockedPropsStandAgainAfterARestartAndTakeTheirLayerBackWithTheVehicle) {
    // The crate begins on a layer of its own and names the one to take when struck, so its layer
    // shows at each step whether it counts as knocked.
    WriteResource("Prefabs/PerLevel/Crates.json", R"({
        "components": {"LevelElement": {}, "DestructableCommonElements": {}, "AdditionalRigidbodyHelper": {}},
        "children": [{"name": "Crate", "layer": "IgnoreVehicleCollisions", "position": [0, 0, 4], "components": {
            "RigidBody": {"useGravity": false}, "BoxCollider": {},
            "ChangeLayerOnCollision": {"layerAfterCollision": "Debris"}}}]})");
    Place("Crates", {5, 0, 0});
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    Object& crate = *Find::Named("Crates/Crate");
    // The crate's place before any contact, used both to show that it moved and that it came back.
    const Vector3 stood = crate.Position();
    EXPECT_EQ(crate.Layer(), Layers::Require("IgnoreVehicleCollisions"));

    // Into the crate: it takes the layer of knocked props and keeps it while it is hit again.
    for (int hit = 0; hit < 2; ++hit) {
        // The blow slows the vehicle and may turn it, so each pass puts it back at the start,
        // facing the same way.
        Session().GetVehicle()->Owner().SetPose({5, 0, 0}, Quaternion::Identity());
        Session().GetVehicle()->Rigidbody()->SetVelocity({0, 0, 8});
        RunSeconds(0.6);
        EXPECT_EQ(crate.Layer(), Layers::Require("Debris")) << hit;
    }
    // Makes sure that the crate really moved. Otherwise the check after the restart would pass for
    // one that had never left its place.
    EXPECT_GT(Distance(crate.Position(), stood), 0.5f);

    // Come to rest where it was knocked to; a restart puts it back. Its velocity is its own.
    crate.Get<RigidBody>()->SetVelocity({});
    // Both velocities are cleared, because a crate still moving would drift away from its place
    // again after the restart.
    crate.Get<RigidBody>()->SetAngularVelocity({});
    Session().RestartLevel();
    ASSERT_TRUE(Reaches(GameState::Playing));
    EXPECT_LT(Distance(crate.Position(), stood), 0.01f);
    EXPECT_EQ(crate.Layer(), Layers::Require("IgnoreVehicleCollisions"));
}

TEST_F(SessionTest, FireworksGoOffForTheVehicleEachTimeItArrivesButNotForATrailerAlone) {
    WriteResource("Prefabs/PerLevel/Fireworks.json", R"({
        "components": {"BoxCollider": {"isTrigger": true, "size": [4, 4, 4]},
                       "FireworksTrigger": {"rootAnim": "Bursts", "fireworksAnim1": "Bursts/A", "fireworksAnim2": "Bursts/B"}},
        "children": [{"name": "Bursts", "children": [
            {"name": "A", "components": {"ParticleSystem": {"playOnEnable": false, "burst": 5}}},
            {"name": "B", "components": {"ParticleSystem": {"playOnEnable": false, "burst": 5}}}]}]})");
    ParameterMap& place = Place("Fireworks", {5, 0, 20});
    // The three values become the local position of the root of the effects, not of the trigger,
    // which stays at (5, 0, 20).
    place.Set("posX", 0.0f);
    place.Set("posY", 6.0f);
    place.Set("posZ", 1.0f);
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    FireworksTrigger& fireworks = *Find::First<FireworksTrigger>();
    EXPECT_EQ(fireworks.rootAnim->LocalPosition(), Vector3(0, 6, 1));

    // A trailer's axle, two levels below the trailer, on the vehicle's layer.
    Object& trailer = Spawn(R"({"name": "Trailer", "position": [5, 0, 20], "children": [{"name": "Axles", "children": [
        {"name": "Axle", "layer": "Vehicle", "components": {"RigidBody": {"isKinematic": true}, "BoxCollider": {}}}]}]})");
    RunFrames(3);
    // The axle is inside the zone and on the vehicle's layer, but the layer alone is not enough to
    // be counted.
    EXPECT_EQ(fireworks.inZone, 0);
    EXPECT_FALSE(fireworks.fireworksAnim1->IsPlaying());
    // Removed so that the counts below come from the vehicle alone.
    trailer.DestroyNow();

    for (int visit = 0; visit < 2; ++visit) {
        Session().GetVehicle()->Owner().SetPose({5, 0, 20}, Quaternion::Identity());
        RunFrames(3);
        EXPECT_EQ(fireworks.inZone, 1) << visit;
        EXPECT_TRUE(fireworks.fireworksAnim1->IsPlaying()) << visit;
        EXPECT_TRUE(fireworks.fireworksAnim2->IsPlaying()) << visit;
        // Stopped by hand, so that effects playing on the second visit must have been started by
        // that visit.
        fireworks.fireworksAnim1->Stop();
        fireworks.fireworksAnim2->Stop();
        // Leaving has to bring the count back to 0, or the next arrival would not count as a new
        // one.
        Session().GetVehicle()->Owner().SetPose({5, 0, 0}, Quaternion::Identity());
        RunFrames(3);
        EXPECT_EQ(fireworks.inZone, 0) << visit;
    }
}

TEST_F(SessionTest, ASignShowsWhileAnyOfTheVehiclesCollidersIsInItsZone) {
    WriteResource("Prefabs/PerLevel/Sign.json", R"({
        "components": {"TextTrigger": {"trigger": "Zone"}},
        "children": [{"name": "Label", "components": {"SpriteFont": {"text": ""}}},
                     {"name": "Zone", "components": {"BoxCollider": {"isTrigger": true, "size": [6, 6, 6]},
                                                     "TriggerObject": {}}}]})");
    ParameterMap& sign = Place("Sign", {0, 0, 0});
    sign.Set("text", std::string("Bus stop ahead"));
    // The label and the zone get separate transforms, so the text can hang at a height of 4 while
    // its zone stays on the ground.
    sign.Set("fontTransform", TransformValue({5, 4, 30}, Quaternion::Identity(), {2, 2, 2}));
    sign.Set("triggerTransform", TransformValue({5, 0, 30}, Quaternion::Euler(0, 90, 0), Vector3::One()));
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    TextTrigger& trigger = *Find::First<TextTrigger>();
    EXPECT_EQ(trigger.font->text, "Bus stop ahead");
    EXPECT_EQ(trigger.font->Owner().Position(), Vector3(5, 4, 30));
    EXPECT_EQ(trigger.font->Owner().LocalScale(), Vector3(2, 2, 2));
    // The angle passes through a quaternion on its way, so it is compared with a tolerance.
    EXPECT_NEAR(trigger.trigger->Owner().EulerAngles().y, 90, 0.01f);

    // Two colliders of one body: the sign counts both, and is done only when the last has left.
    Object& bus =
        Spawn(R"({"layer": "Vehicle", "position": [5, 0, 0], "components": {"RigidBody": {"isKinematic": true},
        "BoxCollider": {"center": [0, 0, 1]}, "BoxCollider#2": {"center": [0, 0, -1]}}})");
    // The zone spans z = 27 to 33 and the colliders are centred at 29 and 31, so both are inside
    // at once.
    bus.SetPosition({5, 0, 30});
    RunFrames(3);
    EXPECT_EQ(trigger.colliderCount, 2);
    // Far beyond the zone, so both colliders leave and a count of 0 shows that each exit was
    // matched to an entry.
    bus.SetPosition({5, 0, 60});
    RunFrames(3);
    EXPECT_EQ(trigger.colliderCount, 0);
}

TEST_F(SessionTest, ALessonZoneOpensItsPopUpOnceAVisitOrAfterEveryRestartWhenItRepeats) {
    WriteResource("Prefabs/PerLevel/Lesson.json",
                  R"({"components": {"BoxCollider": {"isTrigger": true, "size": [4, 4, 4]}, "TutorialTrigger": {}}})");
    for (const bool repeat : {false, true}) {
        // `level` lasts through both passes and Place appends, so without this the second pass
        // would hold two lessons.
        level.elements.erase("Lesson");
        ParameterMap& lesson = Place("Lesson", {5, 0, 20});
        lesson.Set("index", 7);
        lesson.Set("repeat", repeat);
        Open();
        ASSERT_TRUE(Reaches(GameState::Playing));
        TutorialTrigger& trigger = *Find::First<TutorialTrigger>();
        EXPECT_EQ(trigger.tutorialIndex, 7);
        Session().GetVehicle()->Owner().SetPose({5, 0, 20}, Quaternion::Identity());
        RunFrames(3);
        EXPECT_TRUE(trigger.triggeredOnce) << repeat;
        // The pause is the sign that the pop-up has opened.
        EXPECT_TRUE(Session().IsPaused()) << repeat;
        // Resumed by hand, as no one closes the pop-up here, so that the game runs again before
        // the restart.
        Session().PauseLevel(false);

        Session().RestartLevel();
        ASSERT_TRUE(Reaches(GameState::Playing));
        // A lesson that repeats is made ready again by the restart; one that does not stays marked
        // as shown.
        EXPECT_EQ(trigger.triggeredOnce, !repeat);
    }
}

TEST(SeesawTest, TheBarrierStandsOutsideTheOpenRangeAndOnItsBounds) {
    Seesaw seesaw;
    // Both bounds are outside the open range: 3.0 and 30.0 stay locked, while 3.1 and 29.9 unlock.
    // 352 is a tilt of 8 degrees the other way, and it must not be taken for 8.
    seesaw.unlockTrashold = {3, 30};
    for (const auto& [tilt, unlocked] :
         {std::pair{2.9f, false}, {3.0f, false}, {3.1f, true}, {29.9f, true}, {30.0f, false}, {352.0f, false}}) {
        EXPECT_EQ(seesaw.IsUnlocked(tilt), unlocked) << tilt;
    }
}

}  // namespace
}  // namespace game
