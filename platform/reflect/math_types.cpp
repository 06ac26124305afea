// The maths types, and the short forms in which authors write them.

#include "platform/core/json.h"
#include "platform/math/math.h"
#include "platform/reflect/register.h"

namespace platform {
namespace {

/// Reads a list of numbers into `targets`, of which the last `optional` may be left out.
bool ReadNumbers(const Json& json, std::initializer_list<float*> targets, int optional = 0) {
    if (!json.IsArray()) return false;
    if (json.Size() > Count(targets) || json.Size() < Count(targets) - optional) {
        Fail("expected {} numbers, found {}", targets.size(), json.Size());
    }
    for (int i = 0; i < json.Size(); ++i) *targets.begin()[i] = json[i].AsFloat();
    return true;
}

bool ReadVector2(Vector2& v, const Json& json) { return ReadNumbers(json, {&v.x, &v.y}); }
bool ReadVector4(Vector4& v, const Json& json) { return ReadNumbers(json, {&v.x, &v.y, &v.z, &v.w}); }
bool ReadRect(Rect& r, const Json& json) { return ReadNumbers(json, {&r.x, &r.y, &r.width, &r.height}); }

/// [x, y, z], [x, y], or one number for all three.
bool ReadVector3(Vector3& v, const Json& json) {
    if (json.IsNumber()) v = Vector3::One() * json.AsFloat();
    return json.IsNumber() || ReadNumbers(json, {&v.x, &v.y, &v.z}, 1);
}

/// Euler angles.
bool ReadQuaternion(Quaternion& rotation, const Json& json) {
    Vector3 angles;
    if (!ReadNumbers(json, {&angles.x, &angles.y, &angles.z})) return false;
    rotation = Quaternion::Euler(angles);
    return true;
}

/// "#rrggbb", "#rrggbbaa", [r, g, b], [r, g, b, a], or ["#rrggbb", a].
template <class AnyColor>
bool ReadColor(AnyColor& target, const Json& json) {
    Color color = Color::Black();
    if (const Json& hex = json.IsArray() ? json[0] : json; hex.IsText()) {
        const auto parsed = Color::FromHex(hex.AsText());
        if (!parsed) Fail("'{}' is not a colour", hex.AsText());
        color = parsed->WithAlpha(json[1].FloatOr(parsed->a));
    } else if (!ReadNumbers(json, {&color.r, &color.g, &color.b, &color.a}, 1)) {
        return false;
    }
    target = color;
    return true;
}

/// [time, value] or [time, value, inTangent, outTangent].
bool ReadKey(CurveKey& key, const Json& json) {
    return ReadNumbers(json, {&key.time, &key.value, &key.inTangent, &key.outTangent}, 2);
}

/// A list of keys; those without tangents are joined by straight lines.
bool ReadCurve(KeyCurve& curve, const Json& json) {
    if (!json.IsArray()) return false;
    std::vector<CurveKey>& keys = curve.keys;
    keys.assign(json.Size(), {});
    for (int i = 0; i < json.Size(); ++i) {
        if (!ReadKey(keys[i], json[i])) Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
        if (i == 0) continue;
        if (keys[i].time <= keys[i - 1].time) Fail("the keys' times must rise");
        const float slope = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
        if (json[i - 1].Size() == 2) keys[i - 1].outTangent = slope;
        if (json[i].Size() == 2) keys[i].inTangent = slope;
    }
    return true;
}

}  // namespace

REGISTER(Vector2) { FIELDS(x, y).ByValue().ShortForm<ReadVector2>(); }
REGISTER(Vector3) { FIELDS(x, y, z).ByValue().Storable().ShortForm<ReadVector3>(); }
REGISTER(Vector4) { FIELDS(x, y, z, w).ByValue().ShortForm<ReadVector4>(); }
REGISTER(Quaternion) { FIELDS(x, y, z, w).ByValue().ShortForm<ReadQuaternion>(); }
REGISTER(Color) { FIELDS(r, g, b, a).ByValue().ShortForm<ReadColor<Color>>(); }
REGISTER(Color32) { FIELDS(r, g, b, a).ByValue().ShortForm<ReadColor<Color32>>(); }
REGISTER(Rect) { FIELDS(x, y, width, height).ByValue().ShortForm<ReadRect>(); }
REGISTER(Bounds) { FIELDS(center, extents).ByValue(); }
REGISTER(CurveKey) { FIELDS(time, value, inTangent, outTangent).ByValue().ShortForm<ReadKey>(); }
REGISTER(KeyCurve) { FIELDS(keys, preWrap, postWrap).ByValue().ShortForm<ReadCurve>(); }
REGISTER_ENUM(WrapMode, Default, Once, Loop, PingPong, ClampForever);

}  // namespace platform
