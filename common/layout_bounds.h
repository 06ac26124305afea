#pragma once

#include "platform/engine.h"
#include "platform/render/renderer.h"

namespace common {

/// Gives a GUI object the box by which lists, grids, menus and animations size and place it. The base of the game's
/// `BoundsObject` and the SDK's `BoundsObjectQXGUI`.
class LayoutBounds : public Component {
public:
    enum class BoundsCalculation {
        AllRenderers,       ///< Those of the object and of the active objects below it.
        MainRenderer,       ///< The object's own.
        SelectedRenderers,  ///< `renderers`.
        MainCollider,       ///< The object's own.
        BoundsObjects,      ///< The boxes of `boundsObjects` together.
        BoundsRelative,     ///< A fixed box; only the game's `BoundsObject` has one.
    };

    BoundsCalculation boundsMode = BoundsCalculation::AllRenderers;
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<LayoutBounds>> boundsObjects;

    /// The first measurement, for those who need it before the first frame. Only the first call does anything.
    void Init();
    /// Measures the box. When the mode finds nothing to measure, the last box stays.
    void CalculateBounds();

    /// The box in the world, measured now.
    Bounds GetBounds();
    /// From the centre of the box, measured now, to the object, with z 0, and kept. Zero, and not kept, when the box
    /// is all zero.
    Vector3 TransformOffset();
    /// The same offset from the box measured last, without measuring again, and kept; also for an all-zero box.
    Vector3 TransformOffsetLast();

protected:
    void OnFirstFrame() override { Init(); }
    virtual std::optional<Bounds> Measure() const;

private:
    Vector3 OffsetFrom(const Bounds& bounds);

    Bounds boundsCalculated;
    Vector3 transformOffset_;
    bool isInitialized_ = false;
};

}  // namespace common
