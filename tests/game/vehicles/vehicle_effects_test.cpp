/*
 * Checks the effects that a car's motion sets off: speed lines, exhaust pops and smoke, turbo
 * pressure and impact particles. The fixture parks a car and switches its drivetrain off, so the
 * engine speed a test writes is what the effect sees in the next frames. Each test spawns the
 * effect it needs, changes one input, runs a few frames and compares the result with a hand-worked
 * number. The tests that pause set the global time scale to 0 and put it back to 1 at their end.
 */
#include "game/vehicles/effects/vehicle_effects.h"

#include "tests/game/vehicles/driving_test.h"

namespace game {
namespace {

class VehicleEffectsTest : public DrivingTest {
public:
    void SetUp() override {
        DrivingTest::SetUp();
        Park(0);
        drivetrain = car->GetDrivetrain();
        drivetrain->SetEnabled(false);  // So that the tests set its speed.
    }

    Ref<Drivetrain> drivetrain;
};

TEST_F(VehicleEffectsTest, SpeedLinesGrowAcrossTheirRange) {
    VehicleVFXManager& effects = *Spawn(R"({"components": {"VehicleVFXManager": {}}})").Get<VehicleVFXManager>();
    effects.speedLinesVelocityRange = {60, 160};
    effects.maxSpeedLines = 20;
    // 110 lies halfway along 60 to 160, so half of the 20 lines are due. Below the range the count
    // may come out negative, which stands for no lines.
    EXPECT_EQ(effects.SpeedLineCount(110), 10);
    EXPECT_LE(effects.SpeedLineCount(50), 0);
    EXPECT_EQ(effects.SpeedLineCount(160), 20);
}

TEST_F(VehicleEffectsTest, AnEngineThatFallsOffTheThrottlePopsButNotWhilePaused) {
    Object& effects = Spawn(R"({"components": {"VehicleVFXManager": {"exhaustBackfires": ["Flame"]}},
        "children": [{"name": "Flame", "components": {"ParticleSystem": {"playOnEnable": false}}}]})");
    effects.SetParent(car->Owner());
    const ParticleSystem& flame = *effects.GetInChildren<ParticleSystem>();
    drivetrain->rpm = drivetrain->maxTorqueRPM + 3000;
    // Frames at a steady speed come first, so that the drop below is the only change the next
    // frame can measure.
    RunFrames(2);
    const int before = flame.ParticleCount();
    drivetrain->rpm -= 2000;  // Far faster than the six tenths of its range a second that start a pop.
    RunFrames(1);
    EXPECT_EQ(flame.ParticleCount(), before + 1);

    // The pressure is still up, but a frame without time measures no change of speed and lets nothing out.
    Time::SetScale(0);
    RunFrames(3);
    EXPECT_EQ(flame.ParticleCount(), before + 1);
    Time::SetScale(1);
}

TEST_F(VehicleEffectsTest, ExhaustSmokeFollowsTheEngineAndThePedal) {
    Object& exhaust = Spawn(R"({"components": {"ParticleSystem": {}, "ExhaustParticleController": {}}})");
    ExhaustParticleController& smoke = *exhaust.Get<ExhaustParticleController>();
    smoke.particle = exhaust.Get<ParticleSystem>();
    smoke.drivetrain = drivetrain;
    PlayerInput::Instance().SetUseRemote(true);
    struct Case {
        float rpmShare, throttle, intensity;
    };
    for (const Case& each : {Case{1, 1, 1}, Case{0.5f, 0, 0.6f}, Case{0, 0, 0.1f}}) {
        drivetrain->rpm = drivetrain->maxPowerRPM * each.rpmShare;
        PlayerInput::Instance().SetThrottle(each.throttle);
        RunFrames(2);
        EXPECT_NEAR(smoke.Intensity(), each.intensity, 1e-4f) << each.rpmShare << " " << each.throttle;
        // One intensity sets both outputs: at 0.6 the emission rate is 0.6 * 14 = 8.4 and the
        // starting alpha is 0.6.
        EXPECT_NEAR(smoke.particle->emissionRate, each.intensity * 14, 1e-3f);
        EXPECT_NEAR(smoke.particle->startColor.a, each.intensity, 1e-4f);
    }
}

TEST_F(VehicleEffectsTest, TheTurboBuildsAndBleedsInOneFrameAndStandsStillWhilePaused) {
    // An engine that only the test drives.
    Object& engine = Spawn(R"({"components": {"Drivetrain": {"enabled": false}, "CarTurbocharger": {}}})");
    CarTurbocharger& turbo = *engine.Get<CarTurbocharger>();
    Drivetrain& turbine = *engine.Get<Drivetrain>();
    RunFrames(1);
    turbine.rpm = 3000;
    turbine.throttle = 1;
    const float before = turbo.Pressure();
    RunFrames(1);
    const float step = static_cast<float>(kFrameSeconds);
    // Building adds 0.5 * step / 0.5 and bleeding takes 0.5 * step / 0.8 in the same frame, a net
    // 0.375 * step. At 60 frames a second that is 0.00625.
    EXPECT_NEAR(turbo.Pressure() - before, 0.5f * step / 0.5f - 0.5f * step / 0.8f, 1e-5f);

    Time::SetScale(0);
    const float paused = turbo.Pressure();
    RunFrames(3);
    EXPECT_EQ(turbo.Pressure(), paused);
    Time::SetScale(1);
}

TEST_F(VehicleEffectsTest, ImpactEffectsTakeThePoolInTurnAndSkipNearRepeats) {
    Object& holder = Spawn(R"({"components": {"VehicleEffectsManager": {}}})");
    std::vector<Ref<ParticleSystem>> pool;
    for (int i = 0; i < 3; ++i) {
        Object& effect = Spawn(R"({"components": {"ParticleSystem": {"playOnEnable": false, "loop": false}}})");
        pool.push_back(effect.Get<ParticleSystem>());
    }
    // Set before creation, as a template does.
    holder.SetActive(false);
    VehicleEffectsManager& effects = holder.Add<VehicleEffectsManager>();
    effects.collisionEffect = pool;
    effects.vehicle = car;
    holder.SetActive(true);

    // Raises the car's collision event directly with a single contact, so no physics decides where
    // or when the hit lands.
    const auto hit = [&](Vector3 at) {
        Collision collision;
        collision.contacts.push_back({.point = at});
        car->VehicleCollision.Raise(collision);
        RunFrames(1);
    };
    // Lists the effects now playing, then stops them all, so each call reports only the hits since
    // the call before it.
    const auto played = [&] {
        std::vector<int> which;
        for (int i = 0; i < 3; ++i) {
            if (pool[i]->IsPlaying()) which.push_back(i);
        }
        for (const Ref<ParticleSystem>& effect : pool) effect->Stop();
        return which;
    };
    hit({0, 0, 0});
    EXPECT_EQ(played(), std::vector{0});
    // The effect sits one unit above the contact point.
    EXPECT_EQ(pool[0]->Owner().Position(), Vector3(0, 1, 0));
    hit({0.3f, 0, 0});  // Beside the last, a frame later.
    EXPECT_EQ(played(), std::vector<int>{});
    // The condition never holds, so this simply lets a quarter of a second pass.
    RunUntil([] { return false; }, 0.25);
    hit({0.3f, 0, 0});
    // The same spot plays again after the wait, and with effect 1: the skipped hit used up no
    // turn.
    EXPECT_EQ(played(), std::vector{1});
    RunUntil([] { return false; }, 0.25);
    hit({5, 0, 0});
    hit({10, 0, 0});
    // These hits are one frame apart but five units from each other, so neither is skipped. They
    // take effect 2 and then, past the pool's end, effect 0; the list is in pool order, not
    // playing order.
    EXPECT_EQ(played(), (std::vector{0, 2}));
}

}  // namespace
}  // namespace game
