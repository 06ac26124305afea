/*
 * Switches and tints markers made of particle systems. One kind writes its tint and visibility
 * together into each system's start colour whenever either changes. The other keeps its scale at
 * one and plays either its first system or its second, picked by the colour it is given.
 */
#include "game/goals/markers/particle_markers.h"

#include "platform/render/particle_system.h"

namespace game {

void ParticleSystemWaypointVisual::SetVisibility(float value) {
    WaypointVisual::SetVisibility(value);
    Tint();
}

void ParticleSystemWaypointVisual::SetColor(Color value) {
    color = value;
    Tint();
}

void ParticleSystemWaypointVisual::Tint() {
    for (const Ref<ParticleSystem>& system : particles) {
        if (system) system->startColor = color.WithAlpha(visibility);
    }
}

void ParticleWaypointVisualCircle::OnCreate() {
    Owner().SetLocalScale(Vector3::One());
    ShowRing();
}

// The ring is restored before the object is shown, so a marker that was left on its second effect
// reappears as a ring.
void ParticleWaypointVisualCircle::SetShown(bool shown) {
    if (shown) ShowRing();
    WaypointVisual::SetShown(shown);
}

void ParticleWaypointVisualCircle::SetColor(Color value) {
    color = value;
    // The colour is kept even when changes are not allowed. Colours other than the two below leave
    // the running effect as it is.
    if (!allowColorChanges) return;
    if (value == Color::Green()) ShowSecondEffect();
    if (value == kRouteYellow) ShowRing();
}

void ParticleWaypointVisualCircle::ShowRing() {
    ParticleSystem& ring = *At(particles, 0);
    ring.loop = true;
    ring.Owner().SetActive(true);
    ring.Play();
    At(particles, 1)->Owner().SetActive(false);
}

void ParticleWaypointVisualCircle::ShowSecondEffect() {
    ParticleSystem& ring = *At(particles, 0);
    ring.loop = false;
    ring.Stop();
    At(particles, 1)->Owner().SetActive(true);
}

REGISTER(ParticleSystemWaypointVisual, WaypointVisual) { FIELDS(particles); }
REGISTER(ParticleWaypointVisualCircle, WaypointVisual) { FIELDS(particles, allowColorChanges); }

}  // namespace game
