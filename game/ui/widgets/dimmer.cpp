#include "game/ui/widgets/dimmer.h"

#include "platform/render/renderer.h"

namespace game {

MeshRenderer& MeshFader::GetRenderer() const { return *Owner().Get<MeshRenderer>(); }

void MeshFader::Paint(const std::vector<Color>& colors) {
    colors_ = colors;
    auto& vertices = GetRenderer().OwnMesh().Edit().colors;
    vertices.clear();
    for (const Color color : colors) vertices.emplace_back(color);
}

void MeshFader::Show(const std::vector<Color>& colors) {
    StopAllRoutines();
    Paint(colors);
    GetRenderer().SetEnabled(At(colors, 0).a != 0);
}

void MeshFader::FadeTo(std::vector<Color> target, bool alphaOnly, bool fromEndOfFrame) {
    StopAllRoutines();
    GetRenderer().SetEnabled(true);
    StartRoutine(Fade(colors_, std::move(target), alphaOnly, fromEndOfFrame));
}

// The time is measured after a step is painted and before the wait, so each frame shows the time measured in the
// frame before it, and the fade ends in the frame after its time has run out.
Routine MeshFader::Fade(std::vector<Color> from, std::vector<Color> target, bool alphaOnly, bool fromEndOfFrame) {
    GetRenderer().SetEnabled(true);
    const double start = Time::RealNowExact();
    float elapsed = 0;
    // One that begins at the end of the frame paints its first step whatever its length.
    bool firstStep = fromEndOfFrame;
    if (fromEndOfFrame) co_await EndOfFrame();
    std::vector<Color> blend = from;
    while (std::exchange(firstStep, false) || elapsed < animationTime) {
        // A fade of no length would otherwise paint colours that are not a number.
        const float fraction = animationTime > 0 ? elapsed / animationTime : 1;
        for (int i = 0; i < std::ssize(blend); ++i) {
            const Color mixed = Lerp(from[i], At(target, i), fraction);
            blend[i] = alphaOnly ? from[i].WithAlpha(mixed.a) : mixed;
        }
        Paint(blend);
        elapsed = static_cast<float>(Time::RealNowExact() - start);
        co_await NextFrame();
    }
    Show(target);
    OnFaded();
}

void Dimmer::OnCreate() {
    Paint(colorsTransparent);
    GetRenderer().SetEnabled(false);
    isEnabled_ = false;
}

void Dimmer::EnableDimm() {
    if (!std::exchange(isEnabled_, true)) FadeTo(colorsDimm, true, true);
}

void Dimmer::DisableDimm() {
    if (std::exchange(isEnabled_, false)) FadeTo(colorsTransparent, true, true);
}

REGISTER(MeshFader, Component) { FIELDS(animationTime); }
REGISTER(Dimmer, MeshFader) { FIELDS(colorsDimm, colorsTransparent).Probe("dimming", &Dimmer::IsDimming); }

}  // namespace game
