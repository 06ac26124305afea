#pragma once

#include "game/goals/markers/waypoint_visual.h"

namespace platform {
class ParticleSystem;
}

namespace game {

/// The yellow that the route's markers and counters agree on.
inline constexpr Color kRouteYellow{1, 235 / 255.0f, 4 / 255.0f};

/// A marker made of particle systems, whose new particles take its tint and its visibility.
class ParticleSystemWaypointVisual : public WaypointVisual {
public:
    std::vector<Ref<ParticleSystem>> particles;

    Vector3 Size() const override { return Owner().LocalScale(); }
    void SetSize(Vector3 size) override { Owner().SetLocalScale(size); }
    void SetVisibility(float value) override;
    void SetColor(Color value) override;

private:
    void Tint();
};

/// A ring of particles that gives way to a second effect when it is tinted pure green, and returns with yellow.
class ParticleWaypointVisualCircle : public WaypointVisual {
public:
    std::vector<Ref<ParticleSystem>> particles;  ///< The ring, and the second effect.
    bool allowColorChanges = false;

    Vector3 Size() const override { return Vector3::One(); }
    void SetSize(Vector3) override { Owner().SetLocalScale(Vector3::One()); }
    void SetPosition(Vector3 position) override { Owner().SetPosition(position); }
    void SetShown(bool shown) override;
    void SetColor(Color value) override;

private:
    void OnCreate() override;
    void ShowRing();
    void ShowSecondEffect();
};

}  // namespace game
