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

void MeshFader::FadeTo(std::vector<Color> target, bool alphaOnly) {
    StopAllRoutines();
    GetRenderer().SetEnabled(true);
    StartRoutine(Fade(colors_, std::move(target), alphaOnly));
}

Routine MeshFader::Fade(std::vector<Color> from, std::vector<Color> target, bool alphaOnly) {
    const double start = Time::RealNowExact();
    std::vector<Color> blend = from;
    for (float elapsed = 0; elapsed < animationTime; elapsed = static_cast<float>(Time::RealNowExact() - start)) {
        for (int i = 0; i < std::ssize(blend); ++i) {
            const Color mixed = Lerp(from[i], At(target, i), elapsed / animationTime);
            blend[i] = alphaOnly ? from[i].WithAlpha(mixed.a) : mixed;
        }
        Paint(blend);
        co_await NextFrame();
    }
    Show(target);
    OnFaded();
}

void Dimmer::EnableDimm() {
    if (!std::exchange(isEnabled_, true)) FadeTo(colorsDimm, true);
}

void Dimmer::DisableDimm() {
    if (std::exchange(isEnabled_, false)) FadeTo(colorsTransparent, true);
}

REGISTER(MeshFader, Component) { FIELDS(animationTime); }
REGISTER(Dimmer, MeshFader) { FIELDS(colorsDimm, colorsTransparent).Probe("dimming", &Dimmer::IsDimming); }

}  // namespace game
