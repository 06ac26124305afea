#pragma once

#include "platform/engine.h"

namespace platform {
class MeshRenderer;
}

namespace game {

/// Base of components that fade the vertex colours of their object's mesh. Fades run in real time, so also in a pause.
/// The renderer is switched off while the mesh is clear.
class MeshFader : public Component {
public:
    float animationTime = 0.3f;  ///< Seconds that a fade takes.

protected:
    /// Ends a fade that is running, and shows colours at once: one for each vertex.
    void Show(const std::vector<Color>& colors);
    /// Replaces a running fade by one from the present colours. With `alphaOnly` the hues change only at the end;
    /// with `fromEndOfFrame` the first step waits for the end of the frame.
    void FadeTo(std::vector<Color> target, bool alphaOnly, bool fromEndOfFrame = false);
    virtual void OnFaded() {}
    void Paint(const std::vector<Color>& colors);
    MeshRenderer& GetRenderer() const;

private:
    Routine Fade(std::vector<Color> from, std::vector<Color> target, bool alphaOnly, bool fromEndOfFrame);

    std::vector<Color> colors_;
};

/// One veil over the screen, which the `DimmManager` fades in and out.
class Dimmer : public MeshFader {
public:
    std::vector<Color> colorsDimm;  ///< One for each vertex.
    std::vector<Color> colorsTransparent;

    /// Raised when a fade is complete.
    Event<Dimmer&> DimmerEnabled, DimmerDisabled;

    /// Whether it is dimmed or becoming so.
    bool IsDimming() const { return isEnabled_; }
    void EnableDimm();
    void DisableDimm();

private:
    void OnCreate() override;
    void OnFaded() override { (isEnabled_ ? DimmerEnabled : DimmerDisabled).Raise(*this); }

    bool isEnabled_ = false;
};

}  // namespace game
