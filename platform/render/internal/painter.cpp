/*
 * Runs a frame from BeginFrame through one Paint per camera to EndFrame, in that order. BeginFrame
 * updates the shadow map and points `screen_` at the surface or at an intermediate buffer. Paint
 * draws the cameras without a texture of their own into whatever `screen_` points at.
 * ResolveWorldBuffer carries the buffer's picture to the surface and turns `screen_` back to it,
 * at the latest in EndFrame, which then lays the overlay on top.
 */
#include "platform/render/internal/painter.h"

#include "platform/render/screen.h"

namespace platform {
namespace {

constexpr int kSamples = 4;  ///< Every OpenGL ES 3 driver offers this many.

/// A picture only a little larger than the limit is cheaper to draw as it is than to stretch.
constexpr float kStretchThreshold = 1.2f;

// For passes whose order alone decides what is on top. Being two-sided, it ignores winding, which
// the overlay's top-down projection turns over.
constexpr DrawState kFlat{.depthTest = false, .depthWrite = false, .twoSided = true};

bool ShowsWorldOnScreen(const Ref<Camera>& camera) { return !camera->orthographic && !camera->target; }

}  // namespace

// The output's size has to be known before BeginWorldBuffer derives its own from it. For a window
// only the size is set, and `output_` goes on holding no objects.
void Painter::BeginFrame(const std::vector<Ref<Camera>>& cameras) {
    ++frame_;
    gpu_.stats = {};
    paintedWorld_ = false;
    if (surface_ == Surface::Offscreen) gpu_.Allocate(output_, Screen::Width(), Screen::Height());
    output_.width = Screen::Width();
    output_.height = Screen::Height();
    screen_ = &output_;
    UpdateShadows(cameras);
    if (std::ranges::any_of(cameras, ShowsWorldOnScreen)) BeginWorldBuffer();
    screenCleared_ = false;
}

void Painter::UpdateShadows(const std::vector<Ref<Camera>>& cameras) {
    // There is one map. It follows the first camera that wants shadows, one on the screen if there is any.
    const Camera* leader = nullptr;
    for (const Ref<Camera>& camera : cameras) {
        if (!camera->shadows || camera->orthographic) continue;
        // A leader with a target gives way to the first camera without one, and then stays: of
        // texture, screen A, screen B, the choice is screen A.
        if (!leader || (leader->target && !camera->target)) leader = camera.Get();
    }
    const Light* sun = Stage::Instance().Sun();
    hasShadows_ = leader && sun && sun->shadowStrength > 0 && Quality::Current().shadowMapSize > 0;
    if (hasShadows_) shadows_.Update(*leader, *sun, Quality::Current(), frame_);
}

void Painter::BeginWorldBuffer() {
    const QualityLevel& quality = Quality::Current();
    // With a `softwareHeight` of 720 the limit is 864: a surface 800 high is drawn as it is, while
    // 1920x1080 is drawn at 1280x720 and stretched.
    const bool stretched = gpu_.IsSoftware() && output_.height > quality.softwareHeight * kStretchThreshold;
    const bool multisampled = quality.multisample && !gpu_.IsSoftware();
    if (!stretched && !multisampled && !FiltersEdges() && !Stage::Instance().Grading()) return;

    const int height = stretched ? quality.softwareHeight : output_.height;
    const int width = Max(output_.width * height / output_.height, 1);
    gpu_.Allocate(world_, width, height);
    // `world_` is needed here too, since the samples are merged into it before the final pass
    // reads it as a texture.
    if (multisampled) gpu_.Allocate(multisampled_, width, height, kSamples);
    screen_ = multisampled ? &multisampled_ : &world_;
}

// Clears once a frame, whatever `screen_` is at that moment. The flag stays set when
// ResolveWorldBuffer switches to the surface, or the picture just brought there would be wiped.
const Framebuffer& Painter::ClearedScreen() {
    // Cleared only now, so that the driver does not go back and forth between it and the cameras' own targets.
    if (!std::exchange(screenCleared_, true)) {
        gpu_.SetTarget(*screen_);
        gpu_.Clear(Color::Black(), true);
    }
    return *screen_;
}

void Painter::Paint(const Camera& camera, const std::vector<Renderer*>& renderers) {
    if (!camera.target) {
        // Tested before the flag is updated, so an orthographic camera ahead of the first
        // perspective one still draws into the buffer. Further calls return at once, as `screen_`
        // is the surface by then.
        if (camera.orthographic && paintedWorld_) ResolveWorldBuffer();
        paintedWorld_ |= !camera.orthographic;
    }
    const Framebuffer& target = camera.target ? gpu_.TargetOf(*camera.target) : ClearedScreen();
    const Vector2 size(target.width, target.height);
    // The viewport is in shares of the target: x 0.5 and width 0.5 of 1920 pixels give 960 and
    // 960.
    const Rect pixels(camera.viewport.Min() * size, camera.viewport.Size() * size);
    gpu_.SetTarget(target, pixels);
    const bool shadowed = hasShadows_ && camera.shadows && !camera.orthographic;
    view_.Paint(camera, renderers, pixels, shadowed ? &shadows_ : nullptr, frame_);
}

void Painter::ResolveWorldBuffer() {
    if (screen_ == &output_) return;
    if (screen_ == &multisampled_) {
        gpu_.SetTarget(world_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.object);
        // Merges the samples of each pixel. OpenGL ES wants equal rectangles for this, which is
        // why both buffers have one size. Depth is left behind, as the surface starts with a fresh
        // one.
        glBlitFramebuffer(0, 0, world_.width, world_.height, 0, 0, world_.width, world_.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    screen_ = &output_;
    gpu_.SetTarget(output_);
    gpu_.Clear(std::nullopt, true);

    // Stretching, smoothing or multisampling brings us here without any grading too, and the
    // shader still needs its numbers.
    const PostProcessProfile neutral;
    const PostProcessProfile* grading = Stage::Instance().Grading();
    const PostProcessProfile& profile = grading ? *grading : neutral;
    std::vector<std::string> defines;
    if (FiltersEdges()) defines.emplace_back("SMOOTH_EDGES");
    const Program& program = gpu_.Use("post", defines);
    glUniform4f(program.color, profile.colorFilter.r, profile.colorFilter.g, profile.colorFilter.b, 1);
    glUniform3f(program.grade, profile.contrast, profile.saturation, profile.vignette);
    gpu_.Bind(Sampler::Main, world_.color);
    gpu_.SetState(kFlat);
    gpu_.DrawScreenTriangle();
    // Otherwise the texture would still be bound when the next frame draws into it, and OpenGL
    // leaves reading and writing one texture at once undefined.
    gpu_.Bind(Sampler::Main, 0);
}

FrameStats Painter::EndFrame(const std::vector<OverlayBatch>& overlay) {
    // Gives a frame in which no camera drew on the screen a black picture instead of old pixels.
    ClearedScreen();
    ResolveWorldBuffer();
    gpu_.SetTarget(output_);
    if (!overlay.empty()) PaintOverlay(overlay);
    // Lifts the clip rectangle that the last overlay batch left behind.
    gpu_.SetTarget(output_);
    glFlush();
    return gpu_.stats;
}

// Batches are blended without a depth test, so their order in the list is their order from back to
// front. One mesh is refilled for each of them.
void Painter::PaintOverlay(const std::vector<OverlayBatch>& overlay) {
    gpu_.SetView({.worldToClip = Orthographic(0, output_.width, output_.height, 0, -1, 1)});
    DrawState state = kFlat;
    state.blend = Blend::Alpha;
    gpu_.SetState(state);
    const Matrix4 identity(1);
    for (const OverlayBatch& batch : overlay) {
        MeshData& data = overlayMesh_.Edit();
        data.Clear();
        for (const OverlayVertex& vertex : batch.vertices) {
            data.positions.emplace_back(vertex.position);
            data.uvs.push_back(vertex.uv);
            data.uvs2.push_back(vertex.edge);
            data.colors.push_back(vertex.color);
        }
        overlayMesh_.SetTriangles(batch.indices);
        if (batch.texture) gpu_.Bind(Sampler::Main, *batch.texture);
        const Program& program = gpu_.Use("surface", {"DISTANCE"}, batch.texture ? kTextured : 0u);
        glUniformMatrix4fv(program.model, 1, false, &identity[0].x);
        glUniform4f(program.color, 1, 1, 1, 1);
        glUniform4f(program.uvTransform, 1, 1, 0, 0);
        // Clips are measured from the top, the scissor from the bottom: on a surface 1080 high, a
        // clip at y 100 with height 50 starts at 1080 - 150 = 930.
        gpu_.SetScissor({batch.clip.x, output_.height - batch.clip.YMax(), batch.clip.width, batch.clip.height});
        gpu_.Draw(overlayMesh_, 0);
    }
}

// Meant for after EndFrame, since until then the picture may still lie in the world buffer.
// Blending can leave any alpha on the surface, so it is set to opaque.
std::shared_ptr<Texture> Painter::ReadSurface() {
    auto picture = std::make_shared<Texture>(output_.width, output_.height);
    const std::span<Color32> pixels = picture->EditPixels();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, output_.object);
    glReadPixels(0, 0, output_.width, output_.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (Color32& pixel : pixels) pixel.a = 255;
    return picture;
}

}  // namespace platform
