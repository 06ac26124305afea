/*
 * Converts engine vectors, colours and curves to plain records and back, and registers the fields
 * of those records. The array functions go through two templates, ToRecords and FromRecords, which
 * keep the length and order of their input. A curve uses the same pair, with each key held in one
 * Float4.
 */
#include "game/foundation/utils/value_records.h"

namespace game {
namespace {

template <class Record, class List>
Array<Record> ToRecords(const List& values) {
    // Each record is built directly from its value, which lets the records' explicit constructors
    // apply.
    return Array<Record>(values.begin(), values.end());
}

template <class List, class Convert>
auto FromRecords(const List& records, Convert convert) {
    std::vector<std::invoke_result_t<Convert, typename List::value_type>> values;
    // `std::invoke` accepts a lambda as well as a pointer to a member function such as
    // `&Float3::Color`.
    for (const auto& record : records) values.push_back(std::invoke(convert, record));
    return values;
}

// Goes through int because converting a float outside 0 to 255 straight to a byte is undefined.
// 300.7 becomes 300 and then 44; -1 becomes 255.
uint8_t LowByte(float value) { return static_cast<uint8_t>(TruncateToInt(value)); }

}  // namespace

Array<Float2> Float2::Float2Array(std::span<const Vector2> vectors) { return ToRecords<Float2>(vectors); }

std::vector<Vector2> Float2::Float2toVector2Array(std::span<const Float2> records) {
    return FromRecords(records, [](Float2 record) { return Vector2(record.x, record.y); });
}

Array<Float3> Float3::Float3Array(std::span<const platform::Vector3> vectors) { return ToRecords<Float3>(vectors); }
Array<Float3> Float3::Float3Array(std::span<const platform::Color> colors) { return ToRecords<Float3>(colors); }

std::vector<Vector3> Float3::Float3toVector3Array(std::span<const Float3> records) {
    return FromRecords(records, &Float3::Vector3);
}

std::vector<Color> Float3::Float3toColorArray(std::span<const Float3> records) {
    return FromRecords(records, &Float3::Color);
}

Array<Float4> Float4::Float4Array(std::span<const platform::Vector4> vectors) { return ToRecords<Float4>(vectors); }
Array<Float4> Float4::Float4Array(std::span<const platform::Color> colors) { return ToRecords<Float4>(colors); }

std::vector<Vector4> Float4::Float4toVector4Array(std::span<const Float4> records) {
    return FromRecords(records, &Float4::Vector4);
}

std::vector<Color> Float4::Float4toColorArray(std::span<const Float4> records) {
    return FromRecords(records, &Float4::Color);
}

Byte4::Byte4(Vector4 vector) : Byte4(LowByte(vector.x), LowByte(vector.y), LowByte(vector.z), LowByte(vector.w)) {}

AnimationCurveData::AnimationCurveData(const KeyCurve& curve)
    : frames(ToRecords<Float4>(curve.keys)), preWrap(curve.preWrap), postWrap(curve.postWrap) {}

KeyCurve AnimationCurveData::GetAnimationCurve() const {
    // Without keys the result is a default curve, and the stored wrap modes are not applied.
    if (frames.empty()) return {};
    KeyCurve curve(FromRecords(frames, &Float4::Keyframe));
    curve.preWrap = preWrap;
    curve.postWrap = postWrap;
    return curve;
}

REGISTER(Float2) { FIELDS(x, y).Storable(); }

REGISTER(Float3) {
    // `Use::Both` is what sets these fields apart from those of Float2, which documents do not
    // keep.
    type.Storable()
        .Field("x", &Float3::x, Use::Both)
        .Field("y", &Float3::y, Use::Both)
        .Field("z", &Float3::z, Use::Both);
}

REGISTER(Float4) {
    // The fourth number is stored as "a", even when it came from the w of a vector or rotation.
    type.Storable().Field("x", &Float4::x, Use::Both).Field("y", &Float4::y, Use::Both);
    type.Field("z", &Float4::z, Use::Both).Field("a", &Float4::a, Use::Both);
}

REGISTER(Byte4) { FIELDS(r, g, b, a).Storable().ByValue(); }
REGISTER(AnimationCurveData) { FIELDS(frames, preWrap, postWrap).Storable(); }

}  // namespace game
