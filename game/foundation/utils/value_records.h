#pragma once

#include "platform/engine.h"

// Vectors, colours, rotations and curves as plain numbers. The engine's own vectors have no stored members, so a class
// that needs one in a document keeps it as a `Float3` or a `Float4`.

namespace game {

/// Documents keep none of its members: it reads back as (0, 0).
struct Float2 {
    float x = 0, y = 0;

    Float2() = default;
    Float2(float x, float y) : x(x), y(y) {}
    explicit Float2(Vector2 vector) : Float2(vector.x, vector.y) {}

    static Array<Float2> Float2Array(std::span<const Vector2> vectors);
    static std::vector<Vector2> Float2toVector2Array(std::span<const Float2> records);
};

struct Float3 {
    float x = 0, y = 0, z = 0;

    Float3() = default;
    Float3(float x, float y, float z) : x(x), y(y), z(z) {}
    explicit Float3(platform::Vector3 vector) : Float3(vector.x, vector.y, vector.z) {}
    /// Drops the opacity.
    explicit Float3(platform::Color color) : Float3(color.r, color.g, color.b) {}
    static Float3 Zero() { return {}; }

    platform::Vector3 Vector3() const { return {x, y, z}; }
    platform::Vector4 Vector4() const { return {x, y, z, 0}; }
    platform::Color Color() const { return {x, y, z}; }
    /// Takes the numbers as Euler angles in degrees.
    platform::Quaternion Quaternion() const { return platform::Quaternion::Euler(x, y, z); }

    static Array<Float3> Float3Array(std::span<const platform::Vector3> vectors);
    static Array<Float3> Float3Array(std::span<const platform::Color> colors);
    static std::vector<platform::Vector3> Float3toVector3Array(std::span<const Float3> records);
    static std::vector<platform::Color> Float3toColorArray(std::span<const Float3> records);
};

struct Float4 {
    float x = 0, y = 0, z = 0, a = 0;

    Float4() = default;
    Float4(float x, float y, float z, float a) : x(x), y(y), z(z), a(a) {}
    explicit Float4(platform::Vector4 vector) : Float4(vector.x, vector.y, vector.z, vector.w) {}
    explicit Float4(platform::Quaternion rotation) : Float4(rotation.x, rotation.y, rotation.z, rotation.w) {}
    explicit Float4(platform::Color color) : Float4(color.ToVector()) {}
    explicit Float4(CurveKey key) : Float4(key.time, key.value, key.inTangent, key.outTangent) {}

    platform::Vector4 Vector4() const { return {x, y, z, a}; }
    platform::Color Color() const { return {x, y, z, a}; }
    /// Not normalised.
    platform::Quaternion Quaternion() const { return {x, y, z, a}; }
    CurveKey Keyframe() const { return {x, y, z, a}; }

    static Array<Float4> Float4Array(std::span<const platform::Vector4> vectors);
    static Array<Float4> Float4Array(std::span<const platform::Color> colors);
    static std::vector<platform::Vector4> Float4toVector4Array(std::span<const Float4> records);
    static std::vector<platform::Color> Float4toColorArray(std::span<const Float4> records);
};

/// Four bytes that are never scaled: a channel of 0.5 becomes 0, and 255 reads back as 255. Documents keep none of its
/// members.
struct Byte4 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    Byte4() = default;
    Byte4(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    /// Takes the low eight bits of each component's whole part.
    explicit Byte4(Vector4 vector);
    explicit Byte4(platform::Color color) : Byte4(color.ToVector()) {}

    platform::Color Color() const { return platform::Color(r, g, b, a); }
};

/// A keyed curve as authored data. Documents keep none of its members.
struct AnimationCurveData {
    Array<Float4> frames;  ///< Time, value, in-tangent and out-tangent of each key.
    WrapMode preWrap = WrapMode::Default;
    WrapMode postWrap = WrapMode::Default;

    AnimationCurveData() = default;
    explicit AnimationCurveData(const KeyCurve& curve);

    KeyCurve GetAnimationCurve() const;
};

}  // namespace game
