/*
 * Converts placements between the engine's vectors and the arrays of three floats that level files
 * keep, and applies them to objects. Code works through the vector accessors, while documents go
 * through the array setters, which check the count first. A component reads its object into such a
 * value and writes one back.
 */
#include "game/session/levels/transform_value.h"

namespace game {
namespace {

Vector3 ToVector(const Array<float>& values) { return {At(values, 0), At(values, 1), At(values, 2)}; }

// Hands the same array back so that a setter can check and assign in one expression. The check
// comes before the assignment, so a refused array leaves the old numbers in place.
const Array<float>& Checked(const Array<float>& values, std::string_view name) {
    if (values.size() != 3) Fail("a transform's {} holds {} numbers, not 3", name, values.size());
    return values;
}

}  // namespace

TransformValue::TransformValue(Vector3 position, Quaternion rotation, Vector3 scale) {
    SetPosition(position);
    SetRotation(rotation.EulerAngles());
    SetScale(scale);
}

// Mixes world position with local rotation and scale, so SetTransformValue has to write back in
// the same mixture.
TransformValue::TransformValue(const Object& object)
    : TransformValue(object.Position(), object.LocalRotation(), object.LocalScale()) {}

Vector3 TransformValue::Position() const { return ToVector(positionValue); }
Vector3 TransformValue::Rotation() const { return ToVector(rotationValue); }
Vector3 TransformValue::Scale() const { return ToVector(scaleValue); }

void TransformValue::SetPosition(Vector3 position) { positionValue = {position.x, position.y, position.z}; }
void TransformValue::SetRotation(Vector3 eulerAngles) { rotationValue = {eulerAngles.x, eulerAngles.y, eulerAngles.z}; }
void TransformValue::SetScale(Vector3 scale) { scaleValue = {scale.x, scale.y, scale.z}; }

void TransformValue::SetPositionValue(const Array<float>& values) { positionValue = Checked(values, "position"); }
void TransformValue::SetRotationValue(const Array<float>& values) { rotationValue = Checked(values, "rotation"); }
void TransformValue::SetScaleValue(const Array<float>& values) { scaleValue = Checked(values, "scale"); }

void SerializableTransform::SetTransformValue(const TransformValue& value) {
    Object& object = Owner();
    // Rotations are compared as Euler angles: another triple for the same orientation, such as 360
    // against 0, counts as a difference and is written.
    if (object.LocalEulerAngles() != value.Rotation()) object.SetLocalEulerAngles(value.Rotation());
    if (object.Position() != value.Position()) object.SetPosition(value.Position());
    if (object.LocalScale() != value.Scale()) object.SetLocalScale(value.Scale());
}

// The vectors carry no data in a document, so they have to stand before the arrays that do.
REGISTER(TransformValue) {
    // Reading a document ends in the checked array setters, which is where a wrong count is
    // refused.
    type.Storable()
        .ByValue()
        .Equality()
        .Property("Position", &TransformValue::Position, &TransformValue::SetPosition, Use::Both)
        .Property("Rotation", &TransformValue::Rotation, &TransformValue::SetRotation, Use::Both)
        .Property("Scale", &TransformValue::Scale, &TransformValue::SetScale, Use::Both)
        .Stored("PositionValue", &TransformValue::PositionValue, &TransformValue::SetPositionValue)
        .Stored("RotationValue", &TransformValue::RotationValue, &TransformValue::SetRotationValue)
        .Stored("ScaleValue", &TransformValue::ScaleValue, &TransformValue::SetScaleValue);
}
REGISTER_CONTAINER(Array<TransformValue>);

// Neither component has fields to register, as the placement lives in the object itself.
REGISTER(SerializableTransform, Component) {}
REGISTER(SerializableTransformElement, SerializableTransform) {}

}  // namespace game
