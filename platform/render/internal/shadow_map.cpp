#include "platform/render/internal/shadow_map.h"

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

bool IsSolid(const Material& material) { return material.GetShader()->blend == Blend::Opaque; }

uint64_t Digest(const MeshRenderer& renderer) {
    uint64_t digest = renderer.InstanceId();
    for (const uint64_t part : {uint64_t{renderer.Owner().PoseVersion()}, uint64_t{renderer.mesh->Version()},
                                uint64_t{reinterpret_cast<uintptr_t>(renderer.mesh.get())}}) {
        digest = (digest ^ digest >> 29) * 0x9e3779b97f4a7c15 + part;
    }
    return digest;
}

}  // namespace

void ShadowMap::Update(const Camera& camera, const Light& sun, const QualityLevel& quality, int frame) {
    const bool moved = Place(camera, sun.Owner().Rotation(), quality);
    const Casters casters = Gather(camera, sun.Owner().Forward());
    gpu_.Bind(Sampler::Shadow, 0);
    if (std::exchange(stillDigest_, casters.stillDigest) != casters.stillDigest || moved) {
        gpu_.SetTarget(still_);
        gpu_.Clear(std::nullopt, true);
        Draw(still_, casters.still, camera, frame);
        patches_.assign(1, Rect(0, 0, live_.width, live_.height));
    }
    MendPatches();
    for (const Renderer* renderer : casters.moving) patches_.push_back(PatchOf(renderer->WorldBounds()));
    Draw(live_, casters.moving, camera, frame);
}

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
    if (same && Max(stray.x, stray.y) < radius_ * kSlack && stray.z < radius_) return false;

    const float half = radius_ * (1 + kSlack), texel = 2 * half / live_.width;
    center_ = {Round(focus_.x / texel) * texel, Round(focus_.y / texel) * texel, focus_.z};
    const Vector3 min = center_ - Vector3(half, half, kHalfDepth), max = center_ + Vector3(half, half, kHalfDepth);
    worldToClip_ = Orthographic(min.x, max.x, min.y, max.y, min.z, max.z) * worldToSun_;
    return true;
}

ShadowMap::Casters ShadowMap::Gather(const Camera& camera, Vector3 sunDirection) const {
    const Frustum volume(worldToClip_);
    const Culler culler(camera);
    Casters casters;
    for (Renderer* renderer : Stage::Instance().Renderers()) {
        if (!renderer->castShadows || !camera.cullingMask.Contains(renderer->Owner().Layer())) continue;
        const Bounds& bounds = renderer->WorldBounds();
        if (!volume.Intersects(bounds)) continue;
        const auto* still = renderer->Owner().IsStatic() ? dynamic_cast<MeshRenderer*>(renderer) : nullptr;
        if (still) {
            // Always the finest level of detail, so that the camera's distance never makes the map stale.
            if (!still->mesh || still->minDistance > 0) continue;
            casters.still.push_back(renderer);
            casters.stillDigest += Digest(*still);
        } else if (renderer->materials.size() > 1 || IsSolid(renderer->MaterialFor(0))) {
            const float length = Min((bounds.Size().y + 1) / Max(-sunDirection.y, 0.1f), kLongestShadow);
            Bounds withShadow = bounds;
            withShadow.Encapsulate(Bounds(bounds.center + sunDirection * length, bounds.Size()));
            if (culler.Sees(withShadow) && Covers(bounds) && culler.InDetailRange(*renderer)) {
                casters.moving.push_back(renderer);
            }
        }
    }
    return casters;
}

void ShadowMap::Draw(const Framebuffer& target, const std::vector<Renderer*>& casters, const Camera& camera,
                     int frame) {
    gpu_.SetTarget(target);
    const Program& program = gpu_.Use("shadow");
    const auto draw = [&](const Mesh& mesh, const Matrix4& placement, const auto& source) {
        gpu_.SetState({.insideOut = glm::determinant(placement) < 0, .depthOffset = kSlopeOffset});
        const Matrix4 toClip = worldToClip_ * placement;
        glUniformMatrix4fv(program.model, 1, false, &toClip[0].x);
        for (size_t i = 0; i < mesh.Data().subMeshes.size(); ++i) {
            if (IsSolid(source.MaterialFor(i))) gpu_.Draw(mesh, i);
        }
    };
    std::set<StaticBatch*> drawn;
    for (Renderer* renderer : casters) {
        Engine::Guard("drawing shadows", [&] {
            if (StaticBatch* batch = StaticBatch::Of(*renderer, frame)) {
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
        const int left = FloorToInt(patch.x), bottom = FloorToInt(patch.y);
        const int right = CeilToInt(patch.XMax()), top = CeilToInt(patch.YMax());
        glBlitFramebuffer(left, bottom, right, top, left, bottom, right, top, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    patches_.clear();
}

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
    const float side = 2 * radius_ * (1 + kSlack), reach = radius_ / side;
    const Vector2 focus = (focus_ - center_).XY() / side + half.XY();
    view.worldToShadow = Trs(half, {}, half) * worldToClip_;
    view.shadowFocus = {focus.x, focus.y, 1 / (reach * reach), 1.0f / live_.width};
    view.shadowBias.x = kNormalOffset * side / live_.width;
    gpu_.Bind(Sampler::Shadow, live_.depth);
}

bool ShadowMap::Covers(const Bounds& bounds) const {
    const Bounds seenFromSun = bounds.Transformed(worldToSun_);
    return seenFromSun.DistanceSquared(focus_.WithZ(seenFromSun.center.z)) < radius_ * radius_;
}

}  // namespace platform
