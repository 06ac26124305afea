#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ordered_map.h"
#include "platform/math/color.h"
#include "platform/render/texture.h"

namespace platform {

class Json;

/// Lower queues are drawn first. Up to `kLastOpaque` they go front to back, then comes the sky, then back to front.
struct RenderQueue {
    static constexpr int kOpaque = 2000;
    static constexpr int kLastOpaque = 2500;
    static constexpr int kTransparent = 3000;
};

enum class Blend : uint8_t { Opaque, Alpha, Additive };

/// A way of drawing a surface: one entry of Shaders/Shaders.json. Authored by its name.
class Shader : public Asset {
public:
    /// Null when there is none of that name.
    static std::shared_ptr<Shader> Find(std::string_view name);

    bool Defines(std::string_view symbol) const;

    std::vector<std::string> defines;      ///< The switches of surface.vert and surface.frag.
    std::string colorProperty = "_Color";  ///< The property that tints the surface.
    Blend blend = Blend::Opaque;           ///< Only opaque surfaces write depth and cast shadows.
    int queue = RenderQueue::kOpaque;
    bool twoSided = false;
    bool onSurface = false;                     ///< Wins the depth test against the surface that it lies on.
    OrderedMap<std::string, Vector4> defaults;  ///< Its properties, besides "_MainTex", which all have.
};

/// A shader and the values of its properties; docs/engine/drawing.md lists them. Values outlast a change of shader.
/// A loaded material is shared by all who use it: see `Renderer::OwnMaterial`.
class Material : public Asset {
public:
    /// With the shader "Lit".
    Material() : Material("Lit") {}
    /// An unknown shader is a fault.
    explicit Material(std::string_view shaderName);
    /// Reads {"shader": name, "properties": {name: number, list, "#colour" or texture path}, "renderQueue": number}.
    static Material FromJson(const Json& json);

    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    /// Also goes back to the shader's own render queue. No shader is a fault.
    void SetShader(std::shared_ptr<Shader> shader);
    int Queue() const { return queue_.value_or(shader_->queue); }
    void SetQueue(int queue) { queue_ = queue; }

    /// Whether the present shader has the property.
    bool HasProperty(std::string_view property) const;

    // A property that was never set reads as the shader's default, or else as zero.
    Vector4 GetVector(std::string_view property) const;
    float GetFloat(std::string_view property) const { return GetVector(property).x; }
    Color GetColor(std::string_view property = "_Color") const;
    std::shared_ptr<Texture> GetTexture(std::string_view property = "_MainTex") const;

    void SetVector(std::string_view property, Vector4 value) { values_.Set(property, value); }
    void SetFloat(std::string_view property, float value) { SetVector(property, {value, 0, 0, 0}); }
    void SetColor(std::string_view property, Color value) { SetVector(property, value.ToVector()); }
    void SetColor(Color value) { SetColor("_Color", value); }
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    void SetTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    // "_MainTex" is read at uv * scale + offset. The four numbers are also the property "_MainTex_ST".
    Vector2 TextureScale() const;
    Vector2 TextureOffset() const;
    void SetTextureScale(Vector2 scale);
    void SetTextureOffset(Vector2 offset);

private:
    std::shared_ptr<Shader> shader_;
    std::optional<int> queue_;
    OrderedMap<std::string, Vector4> values_;
    OrderedMap<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace platform
