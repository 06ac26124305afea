/*
 * Scales waypoint markers to a wanted size and tints, fades or swaps their materials. `OnCreate`
 * has to run first: it records the natural bounds that sizes are divided by and, for the markers
 * that fade, each material's own colour, from which later changes start. The speed trap does not
 * fade but switches its renderers on and off, and `WaypointColorChange` puts a remembered material
 * back when the game restarts.
 */
#include "game/goals/markers/mesh_markers.h"

#include "game/foundation/utils/util.h"
#include "game/goals/markers/frame_visual.h"
#include "game/session/game_manager.h"
#include "platform/render/renderer.h"

namespace game {

void ParticleWaypointVisual::OnCreate() {
    // The scale is reset before measuring, since a scale left on the object would enter the
    // natural size and falsify every factor from `ScaleFor`.
    Owner().SetLocalScale(Vector3::One());
    startingBounds_ = Measure();
    InitMaterials();
}

Bounds ParticleWaypointVisual::Measure() const { return Util::CalculateObjectBounds(Owner()); }

void ParticleWaypointVisual::InitMaterials() {
    // Cleared because a tiled frame calls this again once its tiles exist.
    defaultColors_.clear();
    for (const Ref<Renderer>& renderer : renderers) {
        const std::shared_ptr<Material>& material = renderer->OwnMaterial();
        defaultColors_.push_back({material, material->GetColor(materialColorPorperty)});
    }
    // A clear `defaultColor` counts as not set, and the first material's colour then becomes both
    // the default and the current one.
    if (defaultColor == Color::Clear() && !defaultColors_.empty()) color = defaultColor = defaultColors_.front().color;
}

Vector3 ParticleWaypointVisual::ScaleFor(Vector3 size) const {
    const Vector3 natural = startingBounds_.Size();
    Vector3 scale = Vector3::One();
    for (int axis = 0; axis < 3; ++axis) {
        // A natural size of (2, 0, 4) and a wanted (6, 1, 2) give the scale (3, 1, 0.5). The flat
        // axis keeps 1, which avoids dividing by nearly zero.
        if (natural[axis] > kVectorTolerance) scale[axis] = size[axis] / natural[axis];
    }
    return scale;
}

void ParticleWaypointVisual::SetVisibility(float value) {
    WaypointVisual::SetVisibility(value);
    for (const auto& [material, own] : defaultColors_) {
        // Fades from the recorded alpha, so calls do not add up: an own alpha of 0.5 at visibility
        // 0.5 gives 0.25 however often it is set.
        material->SetColor(materialColorPorperty, own.WithAlpha(own.a * value));
    }
}

void ParticleWaypointVisual::SetColor(Color value) {
    color = value;
    // The colour is remembered even when the materials may not change.
    if (!allowColorChanges) return;
    for (const auto& [material, own] : defaultColors_) {
        // The alpha of `value` is ignored; the material's own alpha and the current visibility
        // decide it.
        material->SetColor(materialColorPorperty, value.WithAlpha(own.a * visibility));
    }
}

Vector3 ParticleWaypointVisualColumn::Size() const {
    constexpr float kShareOfBounds = 0.895f;
    return ParticleWaypointVisual::Size() * kShareOfBounds;
}

Bounds ParticleWaypointVisualColumn::Measure() const { return Util::CalculateObjectBoundsSR(Owner()); }

void ParticleWaypointVisualLetter::SetSize(Vector3 size) {
    // A wanted size of 3 by 5 by 3 is passed on as 1 by 1 by 3.
    ParticleWaypointVisual::SetSize({size.x / 3, size.y * 0.2f, size.z});
}

void ParticleWaypointVisualBuoy::OnCreate() {
    FBXWaypointVisual::OnCreate();
    // Laid after the base call, because the measured bounds give the outline its size.
    if (frame) LayOutlineFrame(frame, startingBounds_.Size(), Owner());
}

void ParticleWaypointSpeedTrap::OnCreate() {
    Owner().SetLocalScale(Vector3::One());
    startingBounds_ = Util::CalculateObjectBounds(Owner());
    SetVisibility(visibility);
}

void ParticleWaypointSpeedTrap::SetSize(Vector3 size) {
    constexpr float kFlatBelow = 0.1f, kFlatDepth = 0.2f;
    const Vector3 natural = startingBounds_.Size();
    const float widthScale = size.x / natural.x;
    // The height follows the width's scale, and `size.y` is not used. A model less than 0.1 deep
    // counts as 0.2 deep, so a wanted depth of 4 gives a z scale of 20. The natural width must not
    // be 0.
    Owner().SetLocalScale({widthScale, widthScale, size.z / (natural.z < kFlatBelow ? kFlatDepth : natural.z)});
}

void ParticleWaypointSpeedTrap::SetVisibility(float value) {
    WaypointVisual::SetVisibility(value);
    // The renderers show only when the marker is almost fully visible; 0.99 itself still hides
    // them.
    for (const Ref<Renderer>& renderer : renderers) renderer->SetEnabled(visibility > 0.99f);
}

void WaypointColorChange::OnFirstFrame() {
    // Either renderer may be absent. The first one present supplies the material that a restart
    // puts back on both.
    const Ref<Renderer> first = meshRen1 ? meshRen1 : meshRen2;
    if (!first) return;
    materialDefault_ = first->SharedMaterial();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.GameRestart.Subscribe(this, [this] { Apply(materialDefault_); });
    });
}

void WaypointColorChange::Apply(const std::shared_ptr<Material>& material) {
    for (const Ref<Renderer>& renderer : {meshRen1, meshRen2}) {
        if (renderer) renderer->SetSharedMaterial(material);
    }
}

REGISTER(WaypointVisual, Component) { FIELDS(visibility, color, defaultColor); }
REGISTER(ParticleWaypointVisual, WaypointVisual) { FIELDS(renderers, materialColorPorperty, allowColorChanges); }
REGISTER(ParticleWaypointVisualColumn, ParticleWaypointVisual) {}
REGISTER(ParticleWaypointVisualLetter, ParticleWaypointVisual) {}
REGISTER(FBXWaypointVisual, ParticleWaypointVisual) {}
REGISTER(ParticleWaypointVisualBuoy, FBXWaypointVisual) { FIELDS(frame); }
REGISTER(ParticleWaypointSpeedTrap, WaypointVisual) { FIELDS(renderers); }

REGISTER(WaypointColorChange, Component) {
    FIELDS(materialWanted, meshRen1, meshRen2);
    METHODS(ChangeMaterial);
}

}  // namespace game
