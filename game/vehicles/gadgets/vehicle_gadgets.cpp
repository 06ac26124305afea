/*
 * Three independent components that sit on or around a car. The pass-by sound works on trigger
 * contacts: it weighs how near and how fast the other object goes by, then sets the volume and
 * pitch of a source that the sound controller supplies. The other two switch an object once at
 * creation and copy rotation angles after each frame.
 */
#include "game/vehicles/gadgets/vehicle_gadgets.h"

#include "game/audio_performance/engine_sound/awesome_sound_controller.h"
#include "game/foundation/settings/game_settings.h"

namespace game {
namespace {

constexpr float kKmhPerMetrePerSecond = 3.6f;
/// A static object sounds half as loud as a moving one passed at the same speed.
constexpr float kStaticObjectShare = 0.5f;
/// The pitch of the quietest pass.
constexpr float kLowestPassingPitch = 0.2f;

}  // namespace

void CarObjectPassing::OnCreate() {
    // Only empty references are looked up, so those already set are kept.
    if (!playerRigidbody) playerRigidbody = Owner().GetInParents<RigidBody>();
    if (!soundController) soundController = Owner().GetInParents<AwesomeSoundController>();
    if (!boxCollider) boxCollider = Owner().Get<BoxCollider>();
}

void CarObjectPassing::OnTriggerEnter(Collider& other) {
    // The layered engine sound has no pass-by.
    if (!soundController || !playerRigidbody || !boxCollider) return;
    AwesomeSoundController& sound = *soundController;
    if (sound.limitedSound || !sound.objectPassingMask.Contains(other.Owner().Layer())) return;

    const float across = Owner().InverseTransformPoint(other.Owner().Position()).x;
    // Measured in this object's own axes against the full box width: with a width of 3, a distance
    // of 2.5 gives 0.5, and anything within 2 gives 1.
    const float nearness = Clamp01(boxCollider->Size().x - std::abs(across));
    // Comes before the test for a busy source, so a body is remembered as passed even when its
    // sound is dropped.
    const float strength = Strength(other, playerRigidbody->Velocity().Length() * kKmhPerMetrePerSecond);

    const Ref<AudioSource> source = sound.ObjectPassingSource();
    if (!source || source->IsPlaying()) return;
    source->SetVolume(nearness * sound.objectPassingVolume * strength);
    source->SetPitch(sound.objectPassingPitchCorrection * strength + kLowestPassingPitch);
    source->Play();
}

// Needs soundController and playerRigidbody, which OnTriggerEnter has tested. Only the last body
// is remembered, so passing another one in between lets the first sound again.
float CarObjectPassing::Strength(const Collider& other, float speedKmh) {
    const float threshold = soundController->objectPassingThreshold;
    const Ref<RigidBody> body = other.AttachedBody();
    if (!body) return Clamp01(speedKmh / threshold) * kStaticObjectShare;
    if (body == objectRigidbody) return 0;
    objectRigidbody = body;
    // 1 for the same heading, -1 for oncoming. At 100 km/h against 80, the difference is 20 one
    // way and 180 the other.
    const float alongUs = Dot(playerRigidbody->Owner().Forward(), body->Owner().Forward());
    const float otherKmh = body->Velocity().Length() * kKmhPerMetrePerSecond;
    return Clamp01(std::abs(speedKmh - alongUs * otherKmh) / threshold);
}

void EnableObjectForVehicle::OnCreate() {
    const VehicleType played = GameSettings::Instance().levelSettings.GetVehicleType();
    const bool listed = std::ranges::find(vehicles, played) != vehicles.end();
    // A listed vehicle shows the object if the flag is off and hides it if on; an unlisted one
    // does the reverse.
    Owner().SetActive(listed != disableForSelected);
}

void FolowObjectRotation::OnAfterFrame() {
    if (!anchor) return;
    // Angles are copied as local numbers, so both objects face alike only if their parents do.
    const Vector3 own = Owner().LocalEulerAngles(), followed = anchor->LocalEulerAngles();
    rotation = {axisX ? followed.x : own.x, axisY ? followed.y : own.y, axisZ ? followed.z : own.z};
    Owner().SetLocalEulerAngles(rotation);
}

REGISTER(CarObjectPassing, Component) { FIELDS(playerRigidbody, objectRigidbody, soundController, boxCollider); }
REGISTER(EnableObjectForVehicle, Component) { FIELDS(vehicles, disableForSelected); }
REGISTER(FolowObjectRotation, Component) { FIELDS(anchor, axisX, axisY, axisZ, rotation); }

}  // namespace game
