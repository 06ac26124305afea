/*
 * Runs all enabled cameras once in each draw phase and makes pixels only through an attached
 * painter. DrawOverlay queues batches, RunDrawPhase takes the queue over, and RunCameras
 * alternates hooks and painting per camera before the overlay ends the frame. CaptureScreen goes
 * through the same RunCameras, but without hooks or visibility marks.
 */
#include "platform/render/graphics.h"

#include "platform/render/internal/painter.h"
#include "platform/render/internal/stage.h"
#include "platform/render/screen.h"
#include "platform/scene/engine_loop.h"

namespace platform {

Graphics& Graphics::Instance() {
    static RunLocal<Graphics> instance;
    return *instance;
}

Graphics::Graphics() {
    Engine::On(Phase::Draw).Subscribe(this, &Graphics::RunDrawPhase);
    Screen::Resized->Subscribe(this, [this] { screenIsCurrent_ = false; });
}

Graphics::~Graphics() = default;

void Graphics::Attach(Surface surface) {
    // The old painter is destroyed before the new one is built; a plain assignment would have both
    // alive for a moment.
    Detach();
    painter_ = std::make_unique<Painter>(surface);
    drawing_ = true;
}

void Graphics::Detach() {
    painter_.reset();
    screenIsCurrent_ = false;
}

void Graphics::Finish() {
    if (painter_) painter_->Finish();
}

std::string Graphics::ApiVersion() const { return painter_ ? painter_->ApiVersion() : std::string(); }

// Paints even when drawing is switched off. The overlay of the last draw phase is still held, so
// it is part of the picture.
std::shared_ptr<Texture> Graphics::CaptureScreen() {
    if (!painter_) return nullptr;
    if (inDrawPhase_) Fail("the screen cannot be captured while the cameras draw");
    // Without the hooks: taking a picture must not change the run.
    if (!screenIsCurrent_) RunCameras(true, false);
    return painter_->ReadSurface();
}

void Graphics::DrawOverlay(OverlayBatch batch) {
    // The upper bound puts a batch behind those of equal order, so they are drawn in the order of
    // the calls: a new 0 goes third into 0, 0, 5.
    const auto place = std::ranges::upper_bound(nextOverlay_, batch.order, {}, &OverlayBatch::order);
    nextOverlay_.insert(place, std::move(batch));
}

void Graphics::DrawLines(const Material& material, std::span<const Vector3> points, Color color) {
    // The flag is set only while painting is on and has not failed, so it also covers a missing
    // painter.
    if (inPostRender_) painter_->View().PaintLoose(material, points, color, true);
}

void Graphics::DrawTriangles(const Material& material, std::span<const Vector3> points, Color color) {
    if (inPostRender_) painter_->View().PaintLoose(material, points, color, false);
}

void Graphics::RunDrawPhase() {
    // Batches that a camera hook adds from here on land in the emptied queue and show one frame
    // later.
    overlay_ = std::exchange(nextOverlay_, {});
    inDrawPhase_ = true;
    Engine::Guard("drawing", [this] { RunCameras(IsDrawing(), true); });
    inDrawPhase_ = false;
    // Comes after the whole camera loop, because until then a later camera may still mark a
    // renderer as seen.
    Stage::Instance().HideUnseen();
}

void Graphics::RunCameras(bool paint, bool notify) {
    // A fault while painting ends the picture, but never the hooks and the visibility.
    const auto tryToPaint = [&](auto step) { paint = paint && Engine::Guard("drawing", step); };
    const auto tell = [notify](Camera& camera, auto hook) {
        if (notify && camera.IsActiveAndEnabled()) camera.Owner().Notify(hook);
    };
    Stage& stage = Stage::Instance();
    const std::vector<Ref<Camera>> cameras = Camera::All();
    tryToPaint([&] { painter_->BeginFrame(cameras); });
    for (const Ref<Camera>& each : cameras) {
        // A hook of an earlier camera may have destroyed this one since the list was made.
        if (!each) continue;
        Camera& camera = *each;
        tell(camera, Hooks::PreCull);
        // The hook just called may have switched its own camera off.
        if (!camera.IsActiveAndEnabled()) continue;
        const std::vector<Renderer*> inView = stage.InViewOf(camera);
        if (notify) stage.MarkSeen(inView, camera);
        tell(camera, Hooks::PreRender);
        tryToPaint([&] { painter_->Paint(camera, inView); });
        inPostRender_ = paint;
        tell(camera, Hooks::PostRender);
        inPostRender_ = false;
    }
    tryToPaint([&] { stats_ = painter_->EndFrame(overlay_); });
    // A window's picture is gone once the device has swapped it.
    screenIsCurrent_ = paint && painter_->GetSurface() == Surface::Offscreen;
}

}  // namespace platform
