/*
 * Builds shaders and materials from JSON and answers lookups of their properties. A shader is one
 * entry of a common table, and a material stores only the values set on it, falling back to the
 * shader's defaults for the rest. Material files and materials written inline both end in
 * `Material::FromJson`, so the same checks apply to both. The shader has to be known first,
 * because property names are checked against it.
 */
#include "platform/render/material.h"

#include "platform/core/json.h"
#include "platform/reflect/register.h"
#include "platform/resources/authored_json.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

// Holds the scale in x and y and the offset in z and w.
constexpr std::string_view kUvProperty = "_MainTex_ST";
constexpr Vector4 kPlainUv{1, 1, 0, 0};

// A colour must start with '#', since other text is taken for a path.
bool IsTexturePath(const Json& value) { return value.IsText() && !value.AsText().starts_with('#'); }

/// A number, a colour as scenes write it, or a list of up to four numbers whose fourth is 1 when left out.
Vector4 ReadValue(const Json& value) {
    if (value.IsNumber()) return {value.AsFloat(), 0, 0, 0};
    // The second test sends a list that begins with text to the colour reader too.
    if (value.IsText() || value[0].IsText()) {
        Color color;
        ReadJson(color, value);
        return color.ToVector();
    }
    // The list [0.5, 0.2] becomes (0.5, 0.2, 0, 1), so a colour of three numbers comes out opaque.
    std::array<float, 4> numbers{0, 0, 0, 1};
    for (int i = 0; i < Count(value.AsArray()); ++i) At(numbers, i) = value[i].AsFloat();
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::shared_ptr<Shader> LoadShader(const std::string& name) {
    const auto table = Resources::LoadJson("Shaders/Shaders");
    const Json* entry = table ? table->Find(name) : nullptr;
    // A missing table and an unknown name both give null, which the `Material` constructor turns
    // into a fault.
    if (!entry) return nullptr;
    auto shader = std::make_shared<Shader>();
    shader->name = name;
    for (int i = 0; i < (*entry)["defines"].Size(); ++i) shader->defines.push_back((*entry)["defines"][i].AsText());
    if (entry->Contains("blend")) ReadJson(shader->blend, (*entry)["blend"]);
    // Must come after the blend is read. An entry that names no blend keeps the default,
    // `Blend::Opaque`, and gets the symbol too.
    if (shader->blend == Blend::Opaque) shader->defines.emplace_back("OPAQUE");
    shader->colorProperty = (*entry)["color"].TextOr(shader->colorProperty);
    shader->queue = (*entry)["queue"].IntOr(shader->queue);
    shader->twoSided = (*entry)["twoSided"].BoolOr(false);
    shader->onSurface = (*entry)["onSurface"].BoolOr(false);
    for (const auto& [property, value] : (*entry)["properties"].AsObject()) {
        // A texture property is entered with zeros just to make its name known to `HasProperty`;
        // the path is not kept.
        shader->defaults.Set(property, IsTexturePath(value) ? Vector4() : ReadValue(value));
    }
    return shader;
}

std::shared_ptr<Material> LoadMaterial(const std::string& path) {
    const auto file = Resources::LoadJson(path);
    if (!file) return nullptr;
    // A copy, so that the substitution leaves the loaded JSON as it was.
    Json json = *file;
    SubstituteParameters(json, Json::Object());
    return std::make_shared<Material>(Material::FromJson(json));
}

bool ReadMaterial(Material& material, const Json& json) {
    // Anything but an object is refused before the material is touched.
    if (!json.IsObject()) return false;
    material = Material::FromJson(json);
    return true;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) { return Resources::Load<Shader>(name); }

bool Shader::Defines(std::string_view symbol) const { return std::ranges::find(defines, symbol) != defines.end(); }

Material::Material(std::string_view shaderName) : shader_(Shader::Find(shaderName)) {
    if (!shader_) Fail("there is no shader '{}'", shaderName);
}

Material Material::FromJson(const Json& json) {
    // Settled ahead of the loops, so the order of the keys in the JSON does not matter.
    Material material(json["shader"].TextOr("Lit"));
    for (const auto& [key, value] : json.AsObject()) {
        if (key == "name") {
            material.name = value.AsText();
        } else if (key == "renderQueue") {
            material.SetQueue(value.AsInt());
        } else if (key != "shader" && key != "properties") {
            // Faulting here keeps a misspelt key from being dropped unnoticed.
            Fail("a material has no '{}'", key);
        }
    }
    if (!json.Contains("properties")) return material;
    for (const auto& [property, value] : json["properties"].AsObject()) {
        if (!material.HasProperty(property)) Fail("shader '{}' has no property '{}'", material.shader_->name, property);
        if (IsTexturePath(value)) {
            material.SetTexture(property, Resources::Require<Texture>(value.AsText()));
        } else {
            material.SetVector(property, ReadValue(value));
        }
    }
    return material;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) Fail("material '{}' cannot do without a shader", name);
    shader_ = std::move(shader);
    // A queue set for the old shader would otherwise go on hiding that of the new one.
    queue_.reset();
}

bool Material::HasProperty(std::string_view property) const {
    return property == "_MainTex" || property == kUvProperty || shader_->defaults.contains(property);
}

Vector4 Material::GetVector(std::string_view property) const {
    // The material's own value comes first. An unset "_MainTex_ST" then reads as scale 1 and
    // offset 0 without asking the shader; a zero there would squeeze the whole texture to one
    // point.
    if (const Vector4* value = values_.Find(property)) return *value;
    return property == kUvProperty ? kPlainUv : shader_->defaults.GetOr(property);
}

Color Material::GetColor(std::string_view property) const {
    const Vector4 value = GetVector(property);
    return {value.x, value.y, value.z, value.w};
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const { return textures_.GetOr(property); }

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    textures_.Set(property, std::move(texture));
}

Vector2 Material::TextureScale() const { return GetVector(kUvProperty).XY(); }

Vector2 Material::TextureOffset() const { return {GetVector(kUvProperty).z, GetVector(kUvProperty).w}; }

void Material::SetTextureScale(Vector2 scale) {
    // Scale and offset share one vector, so the present offset is written back with the new scale.
    SetVector(kUvProperty, {scale.x, scale.y, TextureOffset().x, TextureOffset().y});
}

void Material::SetTextureOffset(Vector2 offset) {
    SetVector(kUvProperty, {TextureScale().x, TextureScale().y, offset.x, offset.y});
}

REGISTER_ENUM(Blend, Opaque, Alpha, Additive);
REGISTER(Shader) { type.Loader(&LoadShader); }
REGISTER(Material) { type.Loader(&LoadMaterial).ShortForm<&ReadMaterial>(); }

}  // namespace platform
