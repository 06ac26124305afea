/*
 * Tests the recording that lets a level be rewound, from the list of value changes and the ring of
 * timed samples up to recorders for sounds, traffic, visits, comfort points and animations. The
 * pattern is the same in most tests: set a state, call RecordFrame with rising times, call
 * StartRewind at the end of the drive, then SetFrame to a time and compare the object with what it
 * was then. Driving on after a rewind must replace the abandoned future. A small recorder of one
 * number, whose value equals the time, makes the blending easy to check.
 */
#include <map>

#include "game/goals/scores/comfort_points.h"
#include "game/rewind/game_state_recorder.h"
#include "game/rewind/recorders/level_object_recorders.h"
#include "game/rewind/recorders/new_traffic_car_state_recorder.h"
#include "game/rewind/recording/object_state_recorder.h"
#include "game/rewind/recording/value_change_tracker.h"
#include "game/session/set_pieces/points_of_interest.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/traffic_manager.h"
#include "platform/animation/animation_machine.h"
#include "platform/audio/audio_source.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

TEST(ValueChangeTrackerTest, AnswersTheValueInForceAndForgetsTheFuture) {
    // The constructor's value counts as a change at time 0. A time before it, such as -1, finds no
    // change and gets the type's default, 0.
    ValueChangeTracker<int> gear(1);
    gear.AddChange(2, 3);
    gear.AddChange(2, 4);  // Two at one time: the later one holds.
    gear.AddChange(5, 2);
    struct Case {
        float time;
        int value;
    };
    for (const Case c : {Case{-1, 0}, Case{0, 1}, Case{1.9f, 1}, Case{2, 4}, Case{4.9f, 4}, Case{5, 2}, Case{99, 2}}) {
        EXPECT_EQ(gear.GetValue(c.time), c.value) << c.time;
    }

    gear.RemoveToTime(2);  // Changes at exactly the time stay.
    // The list held changes at 0, 2, 2 and 5; only the one at 5 is later than 2 and goes.
    ASSERT_EQ(gear.valueChanges.size(), 3u);
    gear.AddChange(3, 7);
    EXPECT_EQ(gear.GetValue(2.5f), 4);
    EXPECT_EQ(gear.GetValue(3), 7);
    // A cut before time 0 removes the starting value as well, so the tracker then answers 0 and
    // not 1.
    gear.RemoveToTime(-1);
    EXPECT_TRUE(gear.valueChanges.empty());
    EXPECT_EQ(gear.GetValue(3), 0);
}

TEST(ValueChangeTrackerTest, WalksFromTheFirstChangeAndWritesItsListOut) {
    // Out of order, the first change after the time ends both the answer and the cut.
    ValueChangeTracker<int> unordered(1);
    // The times in the list are now 0, 5, 2, 3. A lookup at 4 stops at the 5 and answers 1, never
    // reaching the changes at 2 and 3, and the cut at 4 drops all three. Changes therefore have to
    // be added in time order.
    unordered.AddChange(5, 2);
    unordered.AddChange(2, 3);
    unordered.AddChange(3, 4);
    EXPECT_EQ(unordered.GetValue(4), 1);
    unordered.RemoveToTime(4);
    EXPECT_EQ(unordered.valueChanges.size(), 1u);

    ValueChangeTracker<bool> flag(true);
    flag.AddChange(1.5f, false);
    // The heading says Int for a tracker of bool too, and the starting value is listed as a change
    // at 0.
    EXPECT_EQ(flag.ToString(),
              "[IntStateChanges, Count = 2]:\n0. atTime 0 toValue True\n1. atTime 1.5 toValue False\n");
}

/// Records one number: what the object "is" at a time.
class NumberRecord : public IFrameRecord {
public:
    float value = 0;
};

// The smallest recorder that can be tested: the base class decides when to sample and which slot
// to use, and calls the two overrides below to fill a record or to apply one.
class NumberRecorder : public IntervalFrameRecorder<NumberRecord> {
public:
    float number = 0;  ///< The object's state.
    // True when the last restore used a single record, with no later one to blend towards.
    bool appliedAlone = false;
    std::vector<NumberRecord> records;

    IObjectState* ObjectState() override { return nullptr; }
    void InitObject(float seconds) override {
        // The base call comes first because it takes the seconds from which the ring's length
        // follows. The assign then replaces old records with blank ones, so nothing survives a
        // second InitObject.
        IntervalFrameRecorder::InitObject(seconds);
        records.assign(static_cast<size_t>(RingLength()), NumberRecord());
    }

protected:
    std::vector<NumberRecord>& Records() override { return records; }
    void SetRecordValue(float time, NumberRecord& record) override {
        // The time has to be stored with the number, since nothing else in the record tells when
        // it was sampled.
        record.FrameTime = time;
        record.value = number;
    }
    // The pointer next is null when there is nothing to blend with, so it is tested before use.
    // Otherwise p is the share of the way to next: halfway between records of 1.2 and 1.3 it is
    // 0.5 and gives 1.25.
    void SetObjectState(const NumberRecord& record, const NumberRecord* next, float p) override {
        appliedAlone = !next;
        number = next ? BlendNumber(record.value, next->value, p) : record.value;
    }
    // These tests call the recorder by hand and spawn no GameStateRecorder, so there is nothing to
    // register with.
    bool RegistersOnCreate() const override { return false; }
};

class IntervalRecorderTest : public EngineTest {
public:
    NumberRecorder& Make(float seconds) {
        NumberRecorder& made = *Spawn(R"({"components": {"NumberRecorder": {}}})").Get<NumberRecorder>();
        // Must be set before InitObject, which sizes the ring by the interval.
        made.recordIntervalLowPerformance = made.recordIntervalHighPerformance;  // Whatever device the test runs on.
        made.InitObject(seconds);
        return made;
    }

    /// Samples every frame of 60 a second, with the number equal to the time.
    static void Drive(NumberRecorder& recorder, float from, float to) {
        // The small margin makes up for the rounding that builds up from adding 1/60, so that the
        // last sample is not lost.
        for (float t = from; t <= to + 1e-4f; t += 1.0f / 60) {
            recorder.number = t;
            recorder.RecordFrame(t);
        }
    }
};

TEST_F(IntervalRecorderTest, SizesTheRingByBufferAndInterval) {
    struct Case {
        float seconds;
        float interval;
        size_t slots;
    };
    // The slot count is seconds divided by interval, rounded up: 10 / 0.3 = 33.3 needs 34 slots,
    // while 30 / 0.1 must stay at 300 despite float rounding.
    for (const Case c : {Case{30, 0.1f, 300}, Case{120, 0.1f, 1200}, Case{30, 0.3f, 100}, Case{10, 0.3f, 34}}) {
        NumberRecorder& recorder = Make(0);
        // Both intervals get the same value, so the result does not depend on which one the device
        // picks; the second InitObject then resizes the ring.
        recorder.recordIntervalHighPerformance = recorder.recordIntervalLowPerformance = c.interval;
        recorder.InitObject(c.seconds);
        EXPECT_EQ(recorder.records.size(), c.slots) << c.seconds << " " << c.interval;
    }
}

TEST_F(IntervalRecorderTest, BlendsBetweenRecordsAndStopsAtTheNewest) {
    NumberRecorder& recorder = Make(10);
    Drive(recorder, 0, 3);
    recorder.number = 3;
    recorder.StartRewind(3);  // The window's end is always recorded.

    recorder.SetFrame(1.25f);
    EXPECT_NEAR(recorder.number, 1.25f, 0.02f);
    EXPECT_FALSE(recorder.appliedAlone);
    recorder.SetFrame(3);
    EXPECT_FLOAT_EQ(recorder.number, 3);

    // Resumed recording overwrites the history after the restored moment.
    recorder.SetFrame(1);
    Drive(recorder, 1.05f, 1.5f);
    recorder.number = 9;  // A new future: the old records after 1.5 s are not its.
    // This stores 9 at 1.6 s. The first drive also left samples from there up to 3 s; had they
    // still counted, the restored number would be near 1.6.
    recorder.StartRewind(1.6f);
    recorder.SetFrame(1.6f);
    EXPECT_FLOAT_EQ(recorder.number, 9);
    recorder.SetFrame(1.3f);
    EXPECT_NEAR(recorder.number, 1.3f, 0.02f);
}

TEST_F(IntervalRecorderTest, AWrappedRingStillFindsTheNearestRecord) {
    NumberRecorder& recorder = Make(1);  // Ten slots for a drive of three seconds.
    Drive(recorder, 0, 3);
    recorder.number = 3;
    recorder.StartRewind(3);
    // Ten slots hold about the last second, 2 to 3 s, by now written over older samples. The time
    // asked for lies inside that stretch.
    recorder.SetFrame(2.55f);
    EXPECT_NEAR(recorder.number, 2.55f, 0.05f);
    recorder.SetFrame(3);
    EXPECT_FLOAT_EQ(recorder.number, 3);
}

TEST_F(IntervalRecorderTest, AHintOutsideTheRingIsAFault) {
    NumberRecorder& recorder = Make(1);
    Drive(recorder, 0, 0.5f);
    // Only half a second was recorded, and 99 s is far beyond it. The call is expected to throw,
    // not to fall back on the nearest record.
    EXPECT_ANY_THROW(recorder.SetFrame(99));
}

TEST_F(IntervalRecorderTest, NeverRestoresFromAnEmptySlot) {
    NumberRecorder& recorder = Make(10);
    recorder.SetFrame(1);  // Nothing recorded: the object stays.
    // A blank slot holds 0, so 42 tells an untouched object from one restored out of an empty
    // record.
    recorder.number = 42;
    recorder.SetFrame(1);
    EXPECT_EQ(recorder.number, 42);

    // Recording that began late: an earlier time gets the oldest real record.
    Drive(recorder, 5, 6);
    recorder.StartRewind(6);
    // Nothing exists before 5 s. The expected value is near 5; a blank slot would have given 0.
    recorder.SetFrame(0.5f);
    EXPECT_NEAR(recorder.number, 5, 0.02f);
}

TEST_F(EngineTest, ALoopingSoundTakesItsVolumeAndPitchFromTheEarlierRecord) {
    Spawn(R"({"components": {"GameStateRecorder": {}}})");
    Object& object = Spawn(R"({"components": {"AudioSource": {}, "AudioSourceStateRecorder": {}}})");
    AudioSource& sound = *object.Get<AudioSource>();
    IObjectStateRecorder& recorder = *object.Get<AudioSourceStateRecorder>();
    sound.SetVolume(1), sound.SetPitch(1);
    recorder.RecordFrame(1);
    sound.SetVolume(0), sound.SetPitch(2);
    recorder.RecordFrame(2);
    recorder.SetFrame(1.5f);
    // The time lies halfway between the records, where blending would give a volume of 0.5 and a
    // pitch of 1.5. The values of the record at 1 s are kept instead.
    EXPECT_FLOAT_EQ(sound.Volume(), 1);
    EXPECT_FLOAT_EQ(sound.Pitch(), 1);
}

TEST_F(EngineTest, ABodyOrSoundRecorderWithNothingToRecordRecordsNothing) {
    Spawn(R"({"components": {"GameStateRecorder": {}}})");
    for (const char* recorderClass : {"RigidbodyStateRecorder", "AudioSourceStateRecorder"}) {
        SCOPED_TRACE(recorderClass);
        Object& object = Spawn(fmt::format(R"({{"components": {{"{}": {{}}}}}})", recorderClass));
        // A new recorder enters itself in the list of the GameStateRecorder, which is why that one
        // is spawned first and why the newest is found at the back.
        IObjectStateRecorder& recorder = *GameStateRecorder::Instance()->Recorders().back();
        object.SetLocalPosition({1, 0, 0});
        recorder.RecordFrame(1);
        // The object moves after the record was made, so a recorder that had stored anything would
        // pull it back to x = 1.
        object.SetLocalPosition({5, 0, 0});
        recorder.SetFrame(1);
        EXPECT_EQ(object.LocalPosition(), Vector3(5, 0, 0));
    }
}

TEST_F(EngineTest, ATrafficCarThatLosesItsRouteIsLogged) {
    Spawn(R"({"components": {"GameStateRecorder": {}}})");
    Object& slot = Spawn(R"({"components": {"NewTrafficCarStateRecorder": {}},
        "children": [{"components": {"TrafficCarBehaviour": {}}}]})");
    NewTrafficCarStateRecorder& recorder = *slot.Get<NewTrafficCarStateRecorder>();
    TrafficCarBehaviour& car = *slot.Child(0).Get<TrafficCarBehaviour>();
    recorder.InitVariables();
    // A route with a single point is enough to count as a route, so the first record logs nothing.
    car.Route = {std::make_shared<TrafficPointData>()};
    recorder.RecordFrame(1);
    EXPECT_EQ(CountLogged("aaaa"), 0);
    car.Route.clear();
    recorder.RecordFrame(2);
    EXPECT_EQ(CountLogged("aaaa"), 1);
    // With the recorder's object as its context.
    EXPECT_TRUE(std::ranges::any_of(log, [&](const LogEntry& entry) {
        // The warning has to name the slot that holds the recorder, not the car below it.
        return entry.text == "aaaa" && entry.level == LogLevel::Warning && entry.trace == slot.Path();
    }));
}

class LevelProgressRecorderTest : public EngineTest {
public:
    void SetUp() override {
        // The base setup comes before the spawn, so the recorder joins the engine prepared for
        // this test.
        EngineTest::SetUp();
        Spawn(R"({"components": {"GameStateRecorder": {}}})");
    }
};

TEST_F(LevelProgressRecorderTest, ARewoundVisitIsForgottenAndTheNextOneKeepsItsOwnTime) {
    Object& box = Spawn(R"({"components": {"BoxCollider": {"isTrigger": true, "size": [2, 2, 2]},
        "PointOfInterest": {"timeBonus": 10}, "PointOfInterestRecorder": {}}})");
    PointOfInterest& point = *box.Get<PointOfInterest>();
    PointOfInterestRecorder& recorder = *box.Get<PointOfInterestRecorder>();
    const auto drive = [&](float from, float to, float visitAt) {
        for (float t = from; t <= to; t += 0.5f) {
            // The exact comparison of floats works because steps of 0.5 add up without rounding.
            // The visit is set before the record of the same moment, so it counts from 5 s itself.
            if (t == visitAt) point.SetIsVisited(true);
            recorder.RecordFrame(t);
        }
    };

    drive(0, 8, 5);
    recorder.StartRewind(8);
    // The times jump forwards and backwards on purpose: the answer must depend on the time alone
    // and not on the frame shown before.
    for (const auto& [time, visited] : {std::pair{6.0f, true}, {4.0f, false}, {5.0f, true}, {3.0f, false}}) {
        recorder.SetFrame(time);
        EXPECT_EQ(point.IsVisited(), visited) << time;
    }
    recorder.StopRewind(3);

    // Driven on from 3 s, the zone is reached later this time; the abandoned visit at 5 s must not come back.
    drive(3.5f, 9, 7);
    recorder.StartRewind(9);
    // At 6 s the visit of the first drive, at 5 s, would still answer true; only the new one at 7
    // s may count.
    for (const auto& [time, visited] : {std::pair{6.0f, false}, {7.5f, true}, {4.0f, false}}) {
        recorder.SetFrame(time);
        EXPECT_EQ(point.IsVisited(), visited) << time;
    }
}

TEST_F(LevelProgressRecorderTest, AComfortRewindAfterARestartFindsThePointsOfThisRunOnly) {
    Object& holder = Spawn(R"({"components": {"ComfortPoints": {}, "ComfortStateRecorder": {}}})");
    ComfortPoints& comfort = *holder.Get<ComfortPoints>();
    ComfortStateRecorder& recorder = *holder.Get<ComfortStateRecorder>();
    const auto drive = [&](float to, std::map<float, float> points) {
        for (float t = 0; t <= to; t += 0.5f) {
            // The points change before the record of the same step, and between the listed times
            // they keep their value.
            if (points.contains(t)) comfort.currentPoints = points[t];
            recorder.RecordFrame(t);
        }
    };

    drive(8, {{0, 500}, {6, 400}, {7, 300}, {8, 200}});
    // The restart: the scoring begins again, and the clock with it.
    comfort.currentPoints = 500;
    // The clock starts again at 0, so without this call the first run's changes at 6, 7 and 8 s
    // would stand in the list ahead of the new, smaller times. A lookup would stop at them and
    // miss the 450 set at 2 s.
    recorder.Reset();
    drive(5, {{2, 450}});
    recorder.StartRewind(5);
    for (const auto& [time, points] : {std::pair{1.0f, 500.0f}, {3.0f, 450.0f}, {5.0f, 450.0f}}) {
        recorder.SetFrame(time);
        EXPECT_EQ(comfort.currentPoints, points) << time;
    }
}

TEST_F(LevelProgressRecorderTest, ATrafficTriggerIsUncrossedBeforeItsVisitAndCrossedAfter) {
    Object& gate = Spawn(R"({"components": {"BoxCollider": {"isTrigger": true, "size": [2, 2, 2]},
        "TrafficGroupTrigger": {}, "TrafficGroupTriggerStateRecorder": {}}})");
    TrafficGroupTrigger& trigger = *gate.Get<TrafficGroupTrigger>();
    TrafficGroupTriggerStateRecorder& recorder = *gate.Get<TrafficGroupTriggerStateRecorder>();
    recorder.RecordFrame(1);
    trigger.wasVisited = true;
    recorder.RecordFrame(2);
    recorder.StartRewind(3);
    recorder.SetFrame(1.5f);
    EXPECT_FALSE(trigger.wasVisited);
    recorder.SetFrame(2.5f);
    EXPECT_TRUE(trigger.wasVisited);
    // Going back to 1 s clears the crossing on the trigger itself, so the next record sees it
    // uncrossed and a later crossing counts as new.
    recorder.SetFrame(1);
    recorder.StopRewind(1);
    // Crossed again later, the new time holds.
    recorder.RecordFrame(1.5f);
    trigger.wasVisited = true;
    recorder.RecordFrame(2.5f);
    // The first crossing was noted at 2 s. Had it stayed in the list, the trigger would count as
    // crossed here; the new time is 2.5 s.
    recorder.SetFrame(2);
    EXPECT_FALSE(trigger.wasVisited);
}

TEST(AnimationStateRecorderTest, AToggleDuringAnAnimationWaitsForItsEnd) {
    using Pose = AnimationStateRecorder::Pose;
    const auto changes = [](std::initializer_list<AnimState> toggles) {
        ValueChangeTracker<AnimState> list;
        // Each toggle is listed under its own time, so the list and the toggles in it agree.
        // Without toggles the list is empty, which the first case needs.
        for (const AnimState& toggle : toggles) list.AddChange(toggle.time, toggle);
        return list;
    };
    struct Case {
        const char* what;
        ValueChangeTracker<AnimState> list;
        float time;
        bool opening;
        float normalizedTime;
    };
    // Both animations last 2 s. An opening begun at 10 is half done at 11. An exit at 10.5 has to
    // wait until the opening ends at 12, so at 12.5 the closing is 0.5 / 2 = 0.25 done. An exit at
    // 13 finds the opening finished and starts at once, which gives 0.25 at 13.5. Once an
    // animation has ended, the value stays at 1.
    const Case cases[] = {
        {"nothing entered: closed", changes({}), 7, false, 1},
        {"opening", changes({{true, 10}}), 11, true, 0.5f},
        {"open", changes({{true, 10}}), 15, true, 1},
        {"an early exit queues behind the opening", changes({{true, 10}, {false, 10.5f}}), 11, true, 0.5f},
        {"and closes after it", changes({{true, 10}, {false, 10.5f}}), 12.5f, false, 0.25f},
        {"closed at last", changes({{true, 10}, {false, 10.5f}}), 20, false, 1},
        {"a later exit closes at once", changes({{true, 10}, {false, 13}}), 13.5f, false, 0.25f},
    };
    for (const Case& test : cases) {
        const std::optional<Pose> pose = AnimationStateRecorder::PoseAt(test.list, 2, test.time);
        ASSERT_TRUE(pose) << test.what;
        EXPECT_EQ(pose->opening, test.opening) << test.what;
        EXPECT_NEAR(pose->normalizedTime, test.normalizedTime, 1e-4f) << test.what;
    }
}

TEST_F(EngineTest, AnOccupiedZoneOpensOnceAndClosesWhenTheLastOneLeaves) {
    Object& barrier = Spawn(R"({"components": {
        "AnimationMachine": {"graph": {"triggers": ["OnEntry", "OnExit"], "states": {
            "Start": {"transitions": [{"to": "Otwieranie", "when": ["OnEntry"]}]},
            "Otwieranie": {"clip": {"tracks": [{"property": "position", "keys": [[0, 0, 0, 0], [2, 0, 1, 0]]}]},
                           "transitions": [{"to": "Zamykanie", "when": ["OnExit"]}]},
            "Zamykanie": {"clip": {"tracks": [{"property": "position", "keys": [[0, 0, 1, 0], [2, 0, 0, 0]]}]},
                          "transitions": [{"to": "Otwieranie", "when": ["OnEntry"]}]}}}},
        "AnimationStateRecorder": {}}})");
    AnimationStateRecorder& recorder = *barrier.Get<AnimationStateRecorder>();
    recorder.InitObject(10);
    // The length comes from the clips in the graph, whose last key stands at 2 s.
    EXPECT_FLOAT_EQ(recorder.animLenght, 2);

    recorder.AnimationStart();
    recorder.AnimationStart();
    recorder.AnimationBack();
    // Held by reference, so the later size checks see the changes made after this line.
    const auto& list = static_cast<AnimationState*>(recorder.ObjectState())->list;
    EXPECT_EQ(list.valueChanges.size(), 1u) << "a second car in the zone toggles nothing";
    // Two entered and one has left, so this leave empties the zone and adds the closing toggle.
    // The next one finds nobody inside and adds another all the same, which makes three.
    recorder.AnimationBack();
    recorder.AnimationBack();
    EXPECT_EQ(list.valueChanges.size(), 3u) << "every leave of an empty zone closes it";
    // Leaves one occupant inside, so the check after Reset can show that the count was cleared.
    recorder.AnimationStart();

    // Rewound to a time with no entry, it shows the end of the closing animation.
    recorder.SetFrame(5);
    EXPECT_EQ(barrier.Get<AnimationMachine>()->StateName(), "Zamykanie");
    EXPECT_FLOAT_EQ(barrier.Get<AnimationMachine>()->NormalizedTime(), 1);
    recorder.Reset();
    EXPECT_EQ(barrier.Get<AnimationMachine>()->StateName(), "Start");
    // A level load forgets who was inside: the next one to enter opens it again.
    const size_t before = list.valueChanges.size();
    recorder.AnimationStart();
    EXPECT_EQ(list.valueChanges.size(), before + 1);
}

}  // namespace

// Makes the class known by name, so that the JSON passed to Spawn can create it. The body is empty
// because the tests set its fields directly.
REGISTER(NumberRecorder, Component) {}

}  // namespace game
