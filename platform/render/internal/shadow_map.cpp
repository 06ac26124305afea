/*
 * Keeps two depth maps seen from the sun: `still_` holds the resting meshes and is redrawn rarely,
 * while `live_` is a copy of it with the moving meshes on top, and is the one that shaders read.
 * Update places the map, sorts the casters, redraws `still_` if it has to, repairs `live_` and
 * draws the moving meshes. `patches_` carries the areas drawn over from one frame to the next, so
 * that only those are copied again. Apply then hands the map and its transform to a view.
 */
#include "platform/render/internal/shadow_map.h"

#include <bit>
#include <set>

#include <glm/matrix.hpp>

#include "platform/render/internal/static_batch.h"
#include "platform/scene/engine_loop.h"

namespace platform {
namespace {

// As shares of the radius: how far in front of the camera the shadows centre, and how far that point may stray before
// the map moves.
constexpr float kLead = 0.6f;
constexpr float kSlack = 0.25f;

constexpr float kHalfDepth = 250;      ///< Metres towards and away from the sun.
constexpr float kNormalOffset = 1.2f;  ///< Texels by which a surface is lifted off its own shadow.
constexpr float kSlopeOffset = 1.5f;
constexpr float kLongestShadow = 60;  ///< Metres, of a moving object.

constexpr float kSoftSamples = 5;

// How many frames a mesh must keep still to count as resting: at first, and once it has been seen to change.
constexpr int kFirstRest = 20;
// Much longer than the first wait, so that something that stops and starts does not force a redraw
// of the still map each time.
constexpr int kLaterRest = 1800;
/// Resting meshes wait for the map's next move to join it, unless they have more triangles than this between them.
constexpr int kMostWaitingTriangles = 4000;

bool IsSolid(const Material& material) { return material.GetShader()->blend == Blend::Opaque; }

/// Changes with whatever changes the renderer's shadow.
uint64_t Digest(const MeshRenderer& renderer) {
    // The renderer must have a mesh. Each step mixes the digest so far with the next part, so the
    // order of the parts counts as well as their values.
    uint64_t digest = renderer.InstanceId();
    const auto mix = [&](uint64_t part) { digest = (digest ^ digest >> 29 ^ part) * 0x9e3779b97f4a7c15; };
    for (const uint64_t part : std::bit_cast<std::array<uint64_t, 8>>(renderer.Owner().LocalToWorld())) mix(part);
    mix(reinterpret_cast<uintptr_t>(renderer.mesh.get()));
    mix(renderer.mesh->Version());
    mix(IsSolid(renderer.MaterialFor(0)));
    return digest;
}

}  // namespace

void ShadowMap::Update(const Camera& camera, const Light& sun, const QualityLevel& quality, int frame) {
    const bool moved = Place(camera, sun.Owner().Rotation(), quality);
    Casters casters = Gather(camera, frame);
    // The map must not be bound for reading while it is drawn into.
    gpu_.Bind(Sampler::Shadow, 0);
    const bool crowded = casters.waitingTriangles > kMostWaitingTriangles;
    // Only meshes stamped by the last redraw are in `still`, so a different count means that one
    // has left, by moving or vanishing for instance. Its shadow can be taken out of the map only
    // by drawing the map anew.
    if (moved || crowded || Count(casters.still) != stillCount_) {
        casters.still.insert(casters.still.end(), casters.waiting.begin(), casters.waiting.end());
        casters.waiting.clear();
        RedrawStill(casters.still, camera, frame);
    }
    // Comes after the redraw, which marks the whole map for copying, and before the moving meshes,
    // which the copy would erase.
    MendPatches();

    // Until they join the still map, waiting meshes are drawn every frame, or their shadows would
    // be missing.
    casters.moving.insert(casters.moving.end(), casters.waiting.begin(), casters.waiting.end());
    const Culler culler(camera);
    // Only these are culled by the camera's view. The still map outlasts the frame, and the camera
    // may turn towards any part of it.
    std::erase_if(casters.moving, [&](const Renderer* renderer) { return !MayShow(*renderer, culler); });
    for (Renderer* renderer : casters.moving) {
        StaticBatch* batch = StaticBatch::Of(*renderer, frame);
        // Remembers where `live_` is about to differ from `still_`, for the next frame to mend.
        patches_.push_back(PatchOf(batch ? batch->Merged().GetBounds() : renderer->WorldBounds()));
    }
    Draw(live_, casters.moving, camera, frame);
}

// Returns true when the map has a new place and must be redrawn. `same` is worked out first,
// because the next lines overwrite what it compares.
bool ShadowMap::Place(const Camera& camera, Quaternion sunRotation, const QualityLevel& quality) {
    const bool same =
        sunRotation == sunRotation_ && quality.shadowRadius == radius_ && quality.shadowMapSize == live_.width;
    sunRotation_ = sunRotation;
    radius_ = quality.shadowRadius;
    gpu_.AllocateShadowMap(still_, quality.shadowMapSize);
    gpu_.AllocateShadowMap(live_, quality.shadowMapSize);

    worldToSun_ = Trs({}, sunRotation.Inverse());
    focus_ = MultiplyPoint(worldToSun_, camera.Owner().Position() + camera.Owner().Forward() * (radius_ * kLead));
    const Vector3 stray = Abs(focus_ - center_);
    // With a radius of 40 the centre lies 24 metres ahead of the camera and may stray 10 sideways.
    // Along the sun's direction it may stray 40, as the map is far deeper than it is wide.
    if (same && Max(stray.x, stray.y) < radius_ * kSlack && stray.z < radius_) return false;

    // The slack is added to the map's size, so the whole radius stays inside until the next move:
    // radius 40 gives a half side of 50, and 2000 texels of 0.05 metres.
    const float half = radius_ * (1 + kSlack), texel = 2 * half / live_.width;
    // Moves by whole texels, so that the edges of resting shadows do not crawl when the map
    // shifts.
    center_ = {Round(focus_.x / texel) * texel, Round(focus_.y / texel) * texel, focus_.z};
    const Vector3 min = center_ - Vector3(half, half, kHalfDepth), max = center_ + Vector3(half, half, kHalfDepth);
    worldToClip_ = Orthographic(min.x, max.x, min.y, max.y, min.z, max.z) * worldToSun_;
    return true;
}

// Needs the transform that Place has just set, as only casters inside the map's volume are kept.
ShadowMap::Casters ShadowMap::Gather(const Camera& camera, int frame) const {
    const Frustum volume(worldToClip_);
    Casters casters;
    for (Renderer* renderer : Stage::Instance().Renderers()) {
        if (!renderer->castShadows || !camera.cullingMask.Contains(renderer->Owner().Layer())) continue;
        auto* withMesh = dynamic_cast<MeshRenderer*>(renderer);
        // Asked before the volume test, so that meshes outside the map are also followed and may
        // count as resting when it reaches them.
        const bool resting = withMesh && withMesh->mesh && IsResting(*withMesh, frame);
        // At rest it is always the finest level of detail, so that the camera's distance never makes the map stale.
        if ((resting && renderer->minDistance > 0) || !volume.Intersects(renderer->WorldBounds())) continue;
        if (!resting) {
            casters.moving.push_back(renderer);
        } else if (renderer->rest_.drawnIn == stillVersion_) {
            casters.still.push_back(renderer);
        } else {
            casters.waiting.push_back(renderer);
            casters.waitingTriangles += withMesh->mesh->TriangleCount();
        }
    }
    return casters;
}

// A mesh first seen in frame 100 rests from frame 120, or at once if its owner is static. If it
// changes in frame 500 it rests from 2300. A digest of 0 stands for not seen yet, and assigning a
// new record also drops the stamp of the map it was drawn in.
bool ShadowMap::IsResting(MeshRenderer& renderer, int frame) {
    Renderer::Rest& rest = renderer.rest_;
    const uint64_t digest = Digest(renderer);
    if (!rest.digest) {
        rest = {digest, renderer.Owner().IsStatic() ? frame : frame + kFirstRest};
    } else if (rest.digest != digest) {
        rest = {digest, frame + kLaterRest};
    }
    return frame >= rest.fromFrame;
}

bool ShadowMap::MayShow(const Renderer& renderer, const Culler& culler) const {
    // With several materials, some may be solid, so that choice is left to Draw.
    if (renderer.materials.size() <= 1 && !IsSolid(renderer.MaterialFor(0))) return false;
    const Bounds& bounds = renderer.WorldBounds();
    const Vector3 light = sunRotation_ * Vector3::Forward();
    // Long enough to fall the object's height and a metre more: a height of 9 under a light with y
    // -0.5 gives 10 / 0.5 = 20 metres. The floor of 0.1 keeps a level sun from dividing by zero.
    const float length = Min((bounds.Size().y + 1) / Max(-light.y, 0.1f), kLongestShadow);
    Bounds withShadow = bounds;
    // The box around both ends of the shadow's path stands in for the shadow, so an object out of
    // view is kept while its shadow may be in view.
    withShadow.Encapsulate(Bounds(bounds.center + light * length, bounds.Size()));
    return culler.Sees(withShadow) && Covers(bounds) && culler.InDetailRange(renderer);
}

void ShadowMap::RedrawStill(const std::vector<Renderer*>& casters, const Camera& camera, int frame) {
    stillVersion_ = frame;
    stillCount_ = Count(casters);
    // The stamp is how Gather tells the meshes in this map from those that still wait.
    for (Renderer* renderer : casters) renderer->rest_.drawnIn = stillVersion_;
    gpu_.SetTarget(still_);
    gpu_.Clear(std::nullopt, true);
    Draw(still_, casters, camera, frame);
    // Replaces the older patches, which were placed with the previous transform and lie within the
    // whole map anyway.
    patches_.assign(1, Rect(0, 0, live_.width, live_.height));
}

void ShadowMap::Draw(const Framebuffer& target, const std::vector<Renderer*>& casters, const Camera& camera,
                     int frame) {
    gpu_.SetTarget(target);
    const Program& program = gpu_.Use("shadow");
    const auto draw = [&](const Mesh& mesh, const Matrix4& placement, const auto& source) {
        // A negative determinant means that the placement mirrors the mesh, which swaps its front
        // and back faces.
        gpu_.SetState({.insideOut = glm::determinant(placement) < 0, .depthOffset = kSlopeOffset});
        const Matrix4 toClip = worldToClip_ * placement;
        glUniformMatrix4fv(program.model, 1, false, &toClip[0].x);
        // The depth is all that counts here, so each run of solid sub-meshes takes one draw.
        const size_t count = mesh.Data().subMeshes.size();
        // For solid, solid, glass, solid this draws 0 to 2, steps over 2 and draws 3 to 4.
        for (size_t first = 0; first < count;) {
            size_t end = first;
            while (end < count && IsSolid(source.MaterialFor(end))) ++end;
            if (end > first) gpu_.Draw(mesh, first, end);
            first = end + 1;
        }
    };
    std::set<StaticBatch*> drawn;
    for (Renderer* renderer : casters) {
        Engine::Guard("drawing shadows", [&] {
            if (StaticBatch* batch = StaticBatch::Of(*renderer, frame)) {
                // Several casters can belong to one batch, so it is drawn for the first of them
                // only. Its merged mesh takes the identity as its placement.
                if (drawn.insert(batch).second) draw(batch->Merged(), Matrix4(1), *batch);
            } else if (const Mesh* mesh = renderer->Prepare(camera).mesh) {
                draw(*mesh, renderer->Placement(), *renderer);
            }
        });
    }
}

void ShadowMap::MendPatches() {
    gpu_.SetTarget(live_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.object);
    for (const Rect& patch : patches_) {
        // Rounds outwards, so that partly covered texels are restored too: 10.3 to 12.6 becomes 10
        // to 13. Depth can only be copied with GL_NEAREST.
        const int left = FloorToInt(patch.x), bottom = FloorToInt(patch.y);
        const int right = CeilToInt(patch.XMax()), top = CeilToInt(patch.YMax());
        glBlitFramebuffer(left, bottom, right, top, left, bottom, right, top, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    patches_.clear();
}

// Turns clip space, -1 to 1, into texels: 0.5 on a map 2000 wide gives 1.5 * 2000 / 2 = 1500. One
// texel is added on each side, and the result is held to the map.
Rect ShadowMap::PatchOf(const Bounds& bounds) const {
    const Bounds clip = bounds.Transformed(worldToClip_);
    const Vector2 size(live_.width, live_.height), one = Vector2::One();
    const auto texels = [&](Vector3 corner, Vector2 margin) {
        return Min(Max((corner.XY() + one) * size / 2 + margin, Vector2::Zero()), size);
    };
    return Rect::FromMinMax(texels(clip.Min(), -one), texels(clip.Max(), one));
}

void ShadowMap::Apply(ViewBlock& view) const {
    const Vector3 half = Vector3::One() / 2;
    // `reach` is the radius as a share of the map's side, 40 / 100 = 0.4. The view gets 1 / 0.16 =
    // 6.25, by which a squared distance from the focus reaches 1 just at the radius.
    const float side = 2 * radius_ * (1 + kSlack), reach = radius_ / side;
    const Vector2 focus = (focus_ - center_).XY() / side + half.XY();
    // Halves and shifts clip space from -1..1 to the 0..1 of texture coordinates and depth.
    view.worldToShadow = Trs(half, {}, half) * worldToClip_;
    view.shadowFocus = {focus.x, focus.y, 1 / (reach * reach), 1.0f / live_.width};
    view.shadowFilter = {kNormalOffset * side / live_.width, Quality::Current().softShadows ? kSoftSamples : 1, 0, 0};
    gpu_.Bind(Sampler::Shadow, live_.depth);
}

// The focus is given the box's own depth, so only the distance across the sun's direction counts.
// A box is covered as soon as its nearest point lies within the radius.
bool ShadowMap::Covers(const Bounds& bounds) const {
    const Bounds seenFromSun = bounds.Transformed(worldToSun_);
    return seenFromSun.DistanceSquared(focus_.WithZ(seenFromSun.center.z)) < radius_ * radius_;
}

}  // namespace platform
