#pragma once

#include "game/goals/markers/waypoint_visual.h"

namespace platform {
class Material;
class Renderer;
}  // namespace platform

namespace game {

class FrameVisualSquare;

/// A marker made of models, which it fades and tints through one colour property of their materials.
class ParticleWaypointVisual : public WaypointVisual {
public:
    std::vector<Ref<Renderer>> renderers;
    std::string materialColorPorperty = "_TintColor";
    bool allowColorChanges = false;  ///< Whether `SetColor` retints the materials.

    Vector3 Size() const override { return startingBounds_.Size() * Owner().LocalScale(); }
    void SetSize(Vector3 size) override { Owner().SetLocalScale(ScaleFor(size)); }
    /// Also puts the materials' own colours back.
    void SetVisibility(float value) override;
    void SetColor(Color value) override;

protected:
    /// An override calls it.
    void OnCreate() override;
    virtual Bounds Measure() const;
    /// Gives each renderer a material of its own, and remembers its colour.
    void InitMaterials();
    /// The scale at which the marker has that size. An axis along which it is flat stays at 1: dividing by its zero
    /// size would give an infinite scale, and a flat area marker that is drawn nowhere.
    Vector3 ScaleFor(Vector3 size) const;

    Bounds startingBounds_;  ///< At scale one.

private:
    struct Painted {
        std::shared_ptr<Material> material;
        Color color;
    };

    std::vector<Painted> defaultColors_;
};

/// A column of skinned meshes.
class ParticleWaypointVisualColumn : public ParticleWaypointVisual {
public:
    Vector3 Size() const override;
    void SetPosition(Vector3 position) override { Owner().SetPosition(position); }

private:
    Bounds Measure() const override;
};

/// A letter box, which is a third as wide and a fifth as high as it is told to be.
class ParticleWaypointVisualLetter : public ParticleWaypointVisual {
public:
    ParticleWaypointVisualLetter() { materialColorPorperty = "_Color"; }

    void SetSize(Vector3 size) override;
    void SetPosition(Vector3 position) override { Owner().SetPosition(position); }
};

/// A plain model, which fades but keeps its colours.
class FBXWaypointVisual : public ParticleWaypointVisual {
public:
    void SetColor(Color value) override { color = value; }
};

/// A buoy for water levels. The height that it is given is its vertical scale.
class ParticleWaypointVisualBuoy : public FBXWaypointVisual {
public:
    Ref<FrameVisualSquare> frame;  ///< A template to lay round it. May be left out.

    void SetSize(Vector3 size) override { Owner().SetLocalScale(ScaleFor(size).WithY(size.y)); }

private:
    void OnCreate() override;
};

/// A gate that is either fully shown or hidden, and whose height follows its width.
class ParticleWaypointSpeedTrap : public WaypointVisual {
public:
    std::vector<Ref<Renderer>> renderers;

    Vector3 Size() const override { return startingBounds_.Size() * Owner().LocalScale(); }
    void SetSize(Vector3 size) override;
    void SetVisibility(float value) override;
    Color DefaultColor() const override { return Color::White(); }

private:
    void OnCreate() override;

    Bounds startingBounds_;
};

/// Swaps the material of up to two renderers when it is told to by a message, until the level restarts.
class WaypointColorChange : public Component {
public:
    std::shared_ptr<Material> materialWanted;
    Ref<Renderer> meshRen1;
    Ref<Renderer> meshRen2;

    void ChangeMaterial() { Apply(materialWanted); }

private:
    void OnFirstFrame() override;
    void Apply(const std::shared_ptr<Material>& material);

    std::shared_ptr<Material> materialDefault_;
};

}  // namespace game
