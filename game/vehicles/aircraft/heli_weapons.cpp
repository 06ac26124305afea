/*
 * Fires the gun and the rockets while the helicopter's controls are on. A shot spends ammunition
 * and starts its reload at once, while its effect is left to a Strike routine that finds the
 * target first, waits out the flight time and then pushes it. Several such routines can be under
 * way together.
 */
#include "game/vehicles/aircraft/heli_weapons.h"

#include "game/vehicles/aircraft/heli_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

// A target 100 metres away is struck after 1.2 seconds by a bullet and after 1.8 by a rocket.
constexpr float kBulletDelay = 0.012f;  ///< Seconds of flight a metre.
constexpr float kRocketDelay = 0.018f;
constexpr float kBulletPush = 300;
constexpr float kRocketPush = 600;
constexpr float kBlastStrength = 300;
constexpr float kBlastRadius = 10;
constexpr float kBlastLift = 3;

}  // namespace

void HeliWeapons::OnFrame() {
    // Reloading goes on with the controls off; only firing waits for them.
    if (_curRocketReload > 0) _curRocketReload -= Time::Delta();
    if (_curBulletReload > 0) _curBulletReload -= Time::Delta();
    const Ref<HeliController> heli = _heli->Get<HeliController>();
    if (!heli || !heli->EnableControls) return;
    if (Input::Axis("Fire1") == 1 && Bullets > 0 && _curBulletReload <= 0) FireGun();
    if (Input::Axis("Fire2") == 1 && Rockets > 0 && _curRocketReload <= 0) FireRocket();
}

void HeliWeapons::FireGun() {
    Object& gun = *At(WeaponsPivot, 0);
    StartRoutine(Strike(gun, gun.Position(), kBulletDelay, kBulletPush, false));
    Sound(gun, 0.8f, 1.2f);
    --Bullets;
    // Set rather than added to, so overshot time is lost and a reload of 0.1 gives at most ten
    // shots a second.
    _curBulletReload = BulletReloadTime;
}

void HeliWeapons::FireRocket() {
    Object& launcher = *At(WeaponsPivot, _rightRocketSide ? 1 : 2);
    Sound(launcher, 0.9f, 1.1f);
    _rightRocketSide = !_rightRocketSide;
    StartRoutine(Strike(launcher, launcher.Position(), kRocketDelay, kRocketPush, true));
    --Rockets;
    _curRocketReload = RocketReloadTime;
}

void HeliWeapons::Sound(Object& launcher, float lowestPitch, float highestPitch) {
    const Ref<AudioSource> sound = launcher.Get<AudioSource>();
    if (!sound) return;
    sound->SetPitch(Random::Range(lowestPitch, highestPitch));
    sound->Play();
}

Routine HeliWeapons::Strike(Ref<Object> shooter, Vector3 from, float secondsPerMetre, float push, bool explodes) {
    const auto hit = Physics::Raycast(Ray(from, shooter->Forward()));
    if (!hit) co_return;
    // The point is fixed when the ray is cast, so a rocket's blast stays there even if the struck
    // body has moved on during the wait.
    const Vector3 point = hit->point;
    const Ref<RigidBody> struck = hit->body;
    co_await Seconds(hit->distance * secondsPerMetre);
    // The push follows the helicopter's heading at the moment of impact, not the barrel's at
    // firing.
    if (struck && _heli) struck->AddForce(_heli->Forward() * push);
    if (!explodes) co_return;
    std::vector<Ref<RigidBody>> blown;  // A body of several colliders is blown once.
    for (const Ref<Collider>& near : Physics::OverlapSphere(point, kBlastRadius)) {
        const Ref<RigidBody> body = near->AttachedBody();
        if (!body || std::ranges::find(blown, body) != blown.end()) continue;
        blown.push_back(body);
        body->AddExplosionForce(kBlastStrength, point, kBlastRadius, kBlastLift);
    }
}

REGISTER(HeliWeapons, Component) {
    FIELDS(WeaponsPivot, Rockets, Bullets, RocketReloadTime, BulletReloadTime);
    type.Probe("rockets", &HeliWeapons::RocketsLeft).Probe("bullets", &HeliWeapons::BulletsLeft);
}

}  // namespace game
