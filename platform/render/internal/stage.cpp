/*
 * Keeps the list of renderers, picks those a camera has in view and tells their objects when that
 * changes. InViewOf asks a Culler about each renderer, and MarkSeen then sets `seen_` on the
 * chosen ones. HideUnseen has to come after the frame's last camera, because it clears that flag
 * for the next frame.
 */
#include "platform/render/internal/stage.h"

#include "platform/render/graphics.h"
#include "platform/render/quality.h"
#include "platform/scene/engine_loop.h"

namespace platform {

Culler::Culler(const Camera& camera)
    : camera_(camera),
      frustum_(camera.WorldToClip()),
      eye_(camera.Owner().Position()),
      forward_(camera.Owner().Forward()),
      lodBias_(Quality::LodBias()) {}

bool Culler::Sees(const Renderer& renderer) const {
    const int layer = renderer.Owner().Layer();
    if (!camera_.cullingMask.Contains(layer)) return false;
    const Bounds& bounds = renderer.WorldBounds();
    if (!Sees(bounds) || !InDetailRange(renderer)) return false;
    const float limit = layer < Count(camera_.layerCullDistances) ? camera_.layerCullDistances[layer] : 0;
    // Measures to the near side of the box along the view direction, not to its centre. A box
    // centred 100 ahead that reaches 5 towards the camera counts as 95, so a limit of 96 still
    // shows it.
    return limit <= 0 || Dot(bounds.center - eye_, forward_) - Dot(bounds.extents, Abs(forward_)) <= limit;
}

bool Culler::InDetailRange(const Renderer& renderer) const {
    if (renderer.minDistance <= 0 && renderer.maxDistance <= 0) return true;
    if (camera_.orthographic) return renderer.minDistance <= 0;
    const float distance = Distance(renderer.WorldBounds().center, eye_);
    // The near end is inclusive and the far end exclusive, so levels that meet never both show:
    // with a bias of 2, a border at 20 lies at 40, where the farther level is drawn.
    return distance >= renderer.minDistance * lodBias_ &&
           (renderer.maxDistance <= 0 || distance < renderer.maxDistance * lodBias_);
}

Stage& Stage::Instance() {
    static RunLocal<Stage> instance;
    // Whatever steps on the stage needs the draw phase to run, with or without a device.
    if (!instance.Exists()) Graphics::Instance();
    return *instance;
}

void Stage::Add(Renderer& renderer) {
    renderer.stageSlot_ = Count(renderers_);
    renderers_.push_back(&renderer);
}

void Stage::Remove(Renderer& renderer) {
    if (renderer.stageSlot_ < 0) return;
    // The last renderer fills the gap, so removal takes constant time but `renderers_` keeps no
    // order. Resetting the slot comes afterwards, which also works when the renderer is itself the
    // last.
    renderers_.back()->stageSlot_ = renderer.stageSlot_;
    renderers_[renderer.stageSlot_] = renderers_.back();
    renderers_.pop_back();
    renderer.stageSlot_ = -1;
    renderer.seen_ = false;
    SetVisible(renderer, false);
}

const Light* Stage::Sun() const {
    // Searched from the back, so the directional light enabled last wins.
    const auto sun = std::find_if(lights.rbegin(), lights.rend(),
                                  [](const Light* light) { return light->type == LightType::Directional; });
    return sun == lights.rend() ? nullptr : *sun;
}

const PostProcessProfile* Stage::Grading() const {
    const PostProcessProfile* profile = volumes.empty() ? nullptr : volumes.back()->sharedProfile.get();
    return profile && !profile->IsNeutral() ? profile : nullptr;
}

std::vector<Renderer*> Stage::InViewOf(const Camera& camera) const {
    const Culler culler(camera);
    std::vector<Renderer*> inView;
    for (Renderer* renderer : renderers_) {
        if (culler.Sees(*renderer)) inView.push_back(renderer);
    }
    return inView;
}

void Stage::MarkSeen(const std::vector<Renderer*>& renderers, Camera& camera) {
    // A hook may switch off or destroy any of them; their memory lasts until the frame ends.
    for (Renderer* renderer : renderers) {
        if (!renderer->IsActiveAndEnabled()) continue;
        renderer->seen_ = true;
        SetVisible(*renderer, true);
        // Asked again because the hook in SetVisible may just have switched this one off.
        if (renderer->IsActiveAndEnabled()) renderer->Owner().Notify(Hooks::WillRender, camera);
    }
}

void Stage::HideUnseen() {
    // Gathered first, because a hook that adds or removes renderers would upset a loop over
    // `renderers_`.
    std::vector<Renderer*> lost;
    for (Renderer* renderer : renderers_) {
        if (!std::exchange(renderer->seen_, false) && renderer->visible_) lost.push_back(renderer);
    }
    for (Renderer* renderer : lost) SetVisible(*renderer, false);
}

void Stage::SetVisible(Renderer& renderer, bool visible) {
    if (std::exchange(renderer.visible_, visible) == visible || Engine::IsQuitting()) return;
    renderer.Owner().Notify(visible ? Hooks::BecameVisible : Hooks::BecameInvisible);
}

}  // namespace platform
