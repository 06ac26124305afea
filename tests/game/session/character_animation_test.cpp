/*
 * Checks the small helpers that feed an animation machine. The first test calls them directly,
 * with a draw passed in and state exits made by hand, so it needs neither chance nor running
 * frames. The second plays a level and restarts it, to see that a character's mode from the level
 * file selects its animation in every run.
 */
#include "game/session/set_pieces/character_animation.h"

#include "platform/animation/animation_machine.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

// The machine has the parameters and the trigger that the helpers write to; its states matter
// little, because no frame is run between writing and reading.
constexpr const char* kMachine = R"({"components": {"AnimationMachine": {"graph": {
    "parameters": {"Random": 0, "Mirror": 0, "Speed": 1, "Done": 0}, "triggers": ["Next"],
    "states": {"A": {"transitions": [{"to": "B", "when": ["Next"]}]}, "B": {"transitions": [{"to": "A", "when": ["!Done"]}]}}}}}})";

TEST_F(SessionTest, ADrawFeedsTheClipTheMirrorAndTheSpeed) {
    AnimationMachine& machine = *Spawn(kMachine).Get<AnimationMachine>();
    AnimatorRandom random;
    random.randomizeMirror = true;
    random.randomizeSpeed = true;
    random.Apply(machine, 0.5f);
    EXPECT_FLOAT_EQ(machine.Value("Random"), 0.5f);
    // One draw serves all three parameters, so clip, mirror and speed are tied together: 0.5 is
    // the lowest draw shown to mirror, and 0.25 does not.
    EXPECT_FLOAT_EQ(machine.Value("Mirror"), 1);  // Half way mirrors.
    EXPECT_FLOAT_EQ(machine.Value("Speed"), 0);   // The range is (0, 0) until it is given.
    random.speedMultiplierClamp = {0.8f, 1.2f};
    // The draw is placed within the range: 0.8 + 0.25 * (1.2 - 0.8) = 0.9.
    random.Apply(machine, 0.25f);
    EXPECT_FLOAT_EQ(machine.Value("Mirror"), 0);
    EXPECT_FLOAT_EQ(machine.Value("Speed"), 0.9f);

    SetBoolOnExitState done;
    done.boolName = "Done";
    done.state = true;
    // The exit is called directly, without a transition, so the effect is that of the helper
    // alone.
    done.OnStateExit(machine);
    EXPECT_FLOAT_EQ(machine.Value("Done"), 1);
    SetTriggerOnExitState next;
    next.triggerName = "Next";
    next.OnStateExit(machine);
    // A set trigger reads as 1 until a transition uses it up, and no frame has run that could do
    // so.
    EXPECT_FLOAT_EQ(machine.Value("Next"), 1);
}

TEST_F(SessionTest, ACharacterPlaysItsLoadedModeFromTheStartOfEveryRun) {
    // Reset leads from any state to Idle, and from there mode 5 leads on to Cheer. A run that
    // starts without the mode being set would therefore stay in Idle.
    WriteResource("Prefabs/PerLevel/Watcher.json", R"({"components": {
        "CharacterAnimatorController": {"animator": "."},
        "AnimationMachine": {"graph": {"parameters": {"Mode": 0}, "triggers": ["Reset"],
            "fromAnyState": [{"to": "Idle", "when": ["Reset"]}],
            "states": {"Idle": {"transitions": [{"to": "Cheer", "when": ["Mode == 5"]}]}, "Cheer": {}}}}}})");
    // The number is stored in the level and read back as the enumerator cheer, so the two must
    // keep the same value.
    Place("Watcher", {0, 0, 30}).Set("animationType", 5);
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    const CharacterAnimatorController& watcher = *Find::First<CharacterAnimatorController>();
    EXPECT_EQ(watcher.animationType, CharacterAnimationType::cheer);
    EXPECT_EQ(watcher.Mode(), 5);
    EXPECT_EQ(watcher.animator->StateName(), "Cheer");

    Session().RestartLevel();
    // The reference from the first run is used again, so a restart has to keep the character and
    // start its machine afresh.
    ASSERT_TRUE(Reaches(GameState::Playing));
    EXPECT_EQ(watcher.Mode(), 5);
    EXPECT_EQ(watcher.animator->StateName(), "Cheer");
}

}  // namespace
}  // namespace game
