/*
 * Turns a camera and its visible renderers into an ordered series of draws. Paint first fixes the
 * camera's state and uploads the view block, then collects one item per sub-mesh, sorts them and
 * draws solid items, sky and blended items in turn. Each surface draw goes through Ready, which
 * relies on the lamps, shadows, matrix and pixel area that Paint left in the members. PaintLoose
 * reuses that state, so it needs a Paint before it.
 */
#include "platform/render/internal/view_painter.h"

#include <set>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/render/internal/builtin_assets.h"
#include "platform/render/internal/static_batch.h"
#include "platform/scene/engine_loop.h"
#include "platform/scene/time.h"

namespace platform {
namespace {

constexpr float kOnSurfaceOffset = -1;
constexpr float kBlendFactorOne = 1;  ///< The value of "_DstBlend" that adds.

/// Wide, level things such as roads hide little and are hidden by much, so they are drawn after the others.
bool IsGround(const Bounds& bounds) { return bounds.extents.y < 0.5f && bounds.extents.x + bounds.extents.z > 6; }

// Bounds takes a full size, hence twice the range. The box encloses the lamp's sphere, so its
// corners lie beyond the light's reach.
Bounds ReachOf(const Light& lamp) { return {lamp.Owner().Position(), Vector3::One() * (2 * lamp.range)}; }

DrawState StateOf(const Material& material) {
    const Shader& shader = *material.GetShader();
    DrawState state{.blend = shader.blend,
                    .depthWrite = shader.blend == Blend::Opaque,
                    .twoSided = shader.twoSided,
                    .depthOffset = shader.onSurface ? kOnSurfaceOffset : 0};
    // Having "_ZWrite" means that the material, not the shader, decides these states. Such a
    // material is drawn as additive or alpha-blended, never as opaque.
    if (material.HasProperty("_ZWrite")) {
        state.depthWrite = material.GetFloat("_ZWrite") != 0;
        state.twoSided = material.GetFloat("_Cull") == 0;
        state.blend = material.GetFloat("_DstBlend") == kBlendFactorOne ? Blend::Additive : Blend::Alpha;
    }
    return state;
}

Rect Intersection(const Rect& a, const Rect& b) {
    return Rect::FromMinMax(Max(a.Min(), b.Min()), Min(a.Max(), b.Max()));
}

template <class T>
T ValueAt(const std::vector<T>& list, size_t vertex, std::type_identity_t<T> fallback) {
    return vertex < list.size() ? list[vertex] : fallback;
}

}  // namespace

void ViewPainter::Paint(const Camera& camera, const std::vector<Renderer*>& renderers, const Rect& pixels,
                        const ShadowMap* shadows, int frame) {
    // Has to precede SetUpView, which reads the atmosphere and the shadows.
    atmosphere_ = &LightingSettings::Current();
    shadows_ = shadows;
    pixels_ = pixels;
    SetUpView(camera);

    // An orthographic camera gets no sky; a plain fill of the fog colour stands in for it.
    const bool sky = camera.clearMode == ClearMode::Sky && !camera.orthographic;
    std::optional<Color> background;
    if (camera.clearMode == ClearMode::SolidColor) background = camera.backgroundColor;
    if (camera.clearMode == ClearMode::Sky && !sky) background = atmosphere_->fogColor;
    gpu_.Clear(background, camera.clearMode != ClearMode::Nothing);

    Collect(camera, renderers, frame);
    // The queue leads the sort key, so everything blended ends up in one run at the tail, and a
    // single split point is enough.
    std::ranges::sort(items_, {}, &Item::order);
    const auto firstBlended = std::ranges::find_if(
        items_, [](const Item& item) { return item.material->Queue() > RenderQueue::kLastOpaque; });
    DrawItems({items_.begin(), firstBlended});
    if (sky) DrawSky();
    DrawItems({firstBlended, items_.end()});
}

void ViewPainter::PaintLoose(const Material& material, std::span<const Vector3> points, Color color, bool lines) {
    MeshData& data = stream_.Edit();
    data.Clear();
    data.positions.assign(points.begin(), points.end());
    data.subMeshes.resize(1);
    // Triangles take the points three at a time in the order given. For lines the index list stays
    // empty.
    for (uint32_t i = 0; !lines && i < points.size(); ++i) data.subMeshes[0].push_back(i);
    // Without a renderer the item takes no lighting, and without a placement its points count as
    // world space.
    Ready({.drawable = {.mesh = &stream_, .tint = color}, .material = &material});
    lines ? gpu_.DrawLines(stream_) : gpu_.Draw(stream_, 0);
}

void ViewPainter::SetUpView(const Camera& camera) {
    mirrored_ = camera.mirrored;
    worldToClip_ = camera.WorldToClip();
    ViewBlock view{.worldToClip = worldToClip_};
    // Leaves out the camera's position, so that a clip-space point turns into a world direction
    // and not a place.
    view.clipToDirection = Trs({}, camera.Owner().Rotation()) * Inverse(camera.Projection());
    view.eye = {camera.Owner().Position(), Time::Now()};
    view.ambientSky = atmosphere_->ambientSky;
    view.ambientGround = atmosphere_->ambientGround;
    view.skyColor = atmosphere_->skyColor.WithAlpha(atmosphere_->cloudCover);
    view.fogColor = atmosphere_->fogColor;
    if (atmosphere_->fog && !camera.orthographic) {
        // Fog is complete by the far plane at the latest, so distant things do not vanish
        // abruptly. Holding the start to 0.9 of a positive end keeps the divisor above zero: with
        // both at 100, the start becomes 90.
        const float end = Min(atmosphere_->fogEnd, camera.farClip);
        const float start = Min(atmosphere_->fogStart, end * 0.9f);
        // The pair maps a distance d to d * x + y, which is 0 at the start and 1 at the end. From
        // 50 to 150 it is (0.01, -0.5), and a distance of 100 gives 0.5.
        view.fog = {1 / (end - start), -start / (end - start), 0, 0};
    }
    if (const Light* sun = Stage::Instance().Sun()) {
        view.toSun = {-sun->Owner().Forward(), sun->shadowStrength};
        view.sunColor = sun->color * sun->intensity;
    }
    if (shadows_) shadows_->Apply(view);
    SetUpLamps(camera, view);
    gpu_.SetView(view);
}

void ViewPainter::SetUpLamps(const Camera& camera, ViewBlock& view) {
    const Culler culler(camera);
    lamps_.clear();
    for (const Light* light : Stage::Instance().lights) {
        // The test for a positive range also protects the division by its square below.
        if (light->type == LightType::Point && light->range > 0 && culler.Sees(ReachOf(*light)))
            lamps_.push_back(light);
    }
    // Needs `view.eye`, which SetUpView has set by now. Only the nearest kMaxLamps lamps survive
    // the cut that follows; the rest light nothing in this view. Being stable, the sort leaves
    // equally distant lamps in the order of enabling.
    std::ranges::stable_sort(lamps_, {},
                             [&](const Light* lamp) { return Distance(lamp->Owner().Position(), view.eye.XYZ()); });
    lamps_.resize(Min(Count(lamps_), kMaxLamps));
    for (size_t i = 0; i < lamps_.size(); ++i) {
        view.lampPlace[i] = {lamps_[i]->Owner().Position(), 1 / (lamps_[i]->range * lamps_[i]->range)};
        view.lampColor[i] = lamps_[i]->color * lamps_[i]->intensity;
    }
}

void ViewPainter::Collect(const Camera& camera, const std::vector<Renderer*>& renderers, int frame) {
    items_.clear();
    std::set<StaticBatch*> batches;
    for (Renderer* renderer : renderers) {
        // A hook may have switched the renderer off after the list was made.
        if (!renderer->IsActiveAndEnabled()) continue;
        StaticBatch* batch = StaticBatch::Of(*renderer, frame);
        // The first member met stands for its whole batch; for later ones the insertion fails and
        // they are skipped.
        if (batch && !batches.insert(batch).second) continue;
        Engine::Guard("drawing", [&] { AddSubMeshes(*renderer, batch, camera); });
    }
}

void ViewPainter::AddSubMeshes(Renderer& renderer, StaticBatch* batch, const Camera& camera) {
    Item item{.drawable = batch ? Drawable{&batch->Merged()} : renderer.Prepare(camera), .renderer = &renderer};
    const Mesh* mesh = item.drawable.mesh;
    if (!mesh) return;
    item.placement = batch ? nullptr : &renderer.Placement();
    // A batch's vertices are already in world space, so its mesh bounds serve as world bounds.
    item.bounds = batch ? mesh->GetBounds() : renderer.WorldBounds();
    for (; item.subMesh < mesh->Data().subMeshes.size(); ++item.subMesh) {
        item.material = batch ? &batch->MaterialFor(item.subMesh) : &renderer.MaterialFor(item.subMesh);
        if (!mesh->Data().subMeshes[item.subMesh].empty()) AddItem(item, camera);
    }
}

void ViewPainter::AddItem(Item item, const Camera& camera) {
    const Vector3 eye = camera.Owner().Position();
    const int queue = item.material->Queue();
    int group = item.renderer->sortingOrder;
    float depth = 0;
    if (queue > RenderQueue::kLastOpaque) {
        // Negated so that the farthest sorts first: 30 away gives -30, ahead of -10. An
        // orthographic camera goes by depth along its view, since distance to the eye would also
        // count sideways offset.
        depth = camera.orthographic ? -Dot(item.bounds.center - eye, camera.Owner().Forward())
                                    : -Distance(item.bounds.center, eye);
    } else {
        // Solid items ignore the sorting order: ground is group 1 and follows everything else in
        // its queue. Within the ground, the highest top comes first, as it may cover what lies
        // below.
        group = IsGround(item.bounds);
        // Among the boxes that the camera is in, the small ones (the player's car) are likeliest to be in front.
        depth = group ? -item.bounds.Max().y : Distance(item.bounds.ClosestPoint(eye), eye) + item.bounds.extents.x / 4;
    }
    // A NaN compares false with everything, which would break the ordering that the sort depends
    // on.
    if (std::isnan(depth)) return;
    // Instance and sub-mesh settle ties, so items at equal depth do not swap places from frame to
    // frame.
    item.order = {queue, group, depth, item.renderer->InstanceId(), item.subMesh};
    items_.push_back(item);
}

void ViewPainter::DrawItems(std::span<const Item> items) {
    while (!items.empty()) {
        const Item& first = items.front();
        // Tint and placement may differ within a run, because DrawMerged works them into the
        // vertices. Only neighbours in the sorted list are joined, so the drawing order is kept.
        const auto differs = [&](const Item& next) {
            return !first.drawable.batched || !next.drawable.batched || next.material != first.material ||
                   next.drawable.texture != first.drawable.texture || next.drawable.clip != first.drawable.clip;
        };
        // The search starts at the second item, so a run holds at least one and the loop always
        // advances.
        const size_t count = std::find_if(items.begin() + 1, items.end(), differs) - items.begin();
        // One bad mesh must not cost the rest of the picture.
        Engine::Guard("drawing", [&] {
            if (first.drawable.batched) return DrawMerged(items.first(count));
            Ready(first);
            gpu_.Draw(*first.drawable.mesh, first.subMesh);
        });
        // Stands outside the guarded part, so that a failed draw is passed over and not tried
        // again forever.
        items = items.subspan(count);
    }
}

void ViewPainter::DrawMerged(std::span<const Item> items) {
    MeshData& merged = stream_.Edit();
    merged.Clear();
    merged.subMeshes.resize(1);
    for (const Item& item : items) {
        const MeshData& data = item.drawable.mesh->Data();
        // Indices count from the item's own first vertex and must be shifted: after 8 merged
        // vertices, index 2 becomes 10.
        const uint32_t first = merged.positions.size();
        for (size_t i = 0; i < data.positions.size(); ++i) {
            merged.positions.push_back(MultiplyPoint(*item.placement, data.positions[i]));
            merged.uvs.push_back(ValueAt(data.uvs, i, {}));
            merged.uvs2.push_back(ValueAt(data.uvs2, i, {}));
            merged.colors.push_back(item.drawable.tint * ValueAt(data.colors, i, Color::White()));
        }
        for (const uint32_t index : data.subMeshes[item.subMesh]) merged.subMeshes[0].push_back(first + index);
    }
    Item whole = items.front();
    // Tint and placement are in the vertices already; leaving them on the item would apply them
    // twice.
    whole.drawable.tint = Color::White();
    whole.placement = nullptr;
    Ready(whole);
    gpu_.Draw(stream_, 0);
}

void ViewPainter::DrawSky() {
    // Made when a sky is first drawn and kept for later frames.
    if (!cloudNoise_) cloudNoise_ = MakeCloudNoise();
    gpu_.Use("sky");
    gpu_.Bind(Sampler::Main, *cloudNoise_);
    gpu_.SetState({.depthWrite = false, .twoSided = true});
    gpu_.SetScissor(pixels_);
    gpu_.DrawScreenTriangle();
}

void ViewPainter::Ready(const Item& item) {
    const Material& material = *item.material;
    const Shader& shader = *material.GetShader();
    // The feature bits help choose the program, so all lighting and textures have to be settled
    // before the call to Use.
    unsigned features = item.renderer && shader.Defines("LIT") ? BindLighting(item) : 0;
    // The drawable's own texture takes precedence over the material's.
    if (const Texture* texture = item.drawable.texture ? item.drawable.texture : material.GetTexture().get()) {
        gpu_.Bind(Sampler::Main, *texture);
        features |= kTextured;
    }
    if (const auto alpha = material.GetTexture("_AlphaTex"); alpha && material.GetFloat("_HasAlphaChannel") == 0) {
        gpu_.Bind(Sampler::Alpha, *alpha);
        features |= kAlphaTextured;
    }

    const Program& program = gpu_.Use("surface", shader.defines, features);
    const Matrix4 model = item.placement ? *item.placement : Matrix4(1);
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    const auto set = [](GLint uniform, Vector4 v) { glUniform4f(uniform, v.x, v.y, v.z, v.w); };
    const Vector4 emission = material.HasProperty("_EmissionColor") ? material.GetVector("_EmissionColor") : Vector4();
    glUniformMatrix4fv(program.model, 1, false, &model[0].x);
    glUniformMatrix3fv(program.normalMatrix, 1, false, &normalMatrix[0].x);
    set(program.color, (material.GetColor(shader.colorProperty) * item.drawable.tint).ToVector());
    set(program.uvTransform, material.GetVector("_MainTex_ST"));
    if (features & kLightmapped) set(program.lightmapTransform, item.renderer->lightmapScaleOffset);
    glUniform3f(program.emission, emission.x, emission.y, emission.z);
    glUniform1f(program.intensity, material.GetFloat("_Intensity"));
    glUniform1f(program.gloss, material.GetFloat("_Gloss"));

    DrawState state = StateOf(material);
    // Two reflections cancel out: a mirrored camera looking at a mesh scaled by (-1, 1, 1) sees
    // the usual winding. Just one of them turns it inside out.
    state.insideOut = !state.twoSided && mirrored_ != (glm::determinant(model) < 0);
    gpu_.SetState(state);
    gpu_.SetScissor(ScissorOf(item));
}

unsigned ViewPainter::BindLighting(const Item& item) {
    unsigned features = 0;
    // Shadows, lamps and lightmap are each switched on only for items they can affect, which
    // spares the others the costlier program.
    if (shadows_ && item.renderer->receiveShadows && shadows_->Covers(item.bounds)) {
        features |= kShadowed;
    }
    if (std::ranges::any_of(lamps_, [&](const Light* lamp) { return ReachOf(*lamp).Intersects(item.bounds); })) {
        features |= kLampLit;
    }
    const int lightmap = item.renderer->lightmapIndex;
    // An index beyond the list or an empty entry leaves the item without a lightmap.
    if (lightmap >= 0 && lightmap < Count(atmosphere_->lightmaps) && atmosphere_->lightmaps[lightmap]) {
        gpu_.Bind(Sampler::Lightmap, *atmosphere_->lightmaps[lightmap]);
        features |= kLightmapped;
    }
    return features;
}

Rect ViewPainter::ScissorOf(const Item& item) const {
    std::optional<Rect> clip = item.drawable.clip;
    // The vector holds a centre and a size, and all zeros mean no clipping. (10, 5, 4, 2) spans 8
    // to 12 across and 4 to 6 upwards.
    if (const Vector4 area = item.material->GetVector("_ClipRect"); area != Vector4::Zero()) {
        const Vector2 size(area.z, area.w);
        const Rect own(area.XY() - size / 2, size);
        clip = clip ? Intersection(*clip, own) : own;
    }
    if (!clip) return pixels_;
    if (clip->width <= 0 || clip->height <= 0) return {};
    // Clip areas lie in the world's XY plane and are projected at the depth of the item's centre.
    // Clip space runs from -1 to 1, so in an area 800 wide centred on 400, x = 0.5 lands on pixel
    // 600.
    const auto toPixels = [&](Vector2 corner) {
        const Vector2 point = MultiplyPoint(worldToClip_, Vector3(corner, item.bounds.center.z)).XY();
        return pixels_.Center() + point * pixels_.Size() / 2;
    };
    // Projection can swap the corners, for instance under a mirrored camera, so minimum and
    // maximum are taken again.
    const Vector2 a = toPixels(clip->Min()), b = toPixels(clip->Max());
    return Intersection(Rect::FromMinMax(Min(a, b), Max(a, b)), pixels_);
}

}  // namespace platform
