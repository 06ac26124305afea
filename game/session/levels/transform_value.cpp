#include "game/session/levels/transform_value.h"

namespace game {
namespace {

Vector3 ToVector(const Array<float>& values) { return {At(values, 0), At(values, 1), At(values, 2)}; }

}  // namespace

TransformValue::TransformValue(Vector3 position, Quaternion rotation, Vector3 scale) {
    SetPosition(position);
    SetRotation(rotation.EulerAngles());
    SetScale(scale);
}

TransformValue::TransformValue(const Object& object)
    : TransformValue(object.Position(), object.LocalRotation(), object.LocalScale()) {}

Vector3 TransformValue::Position() const { return ToVector(positionValue); }
Vector3 TransformValue::Rotation() const { return ToVector(rotationValue); }
Vector3 TransformValue::Scale() const { return ToVector(scaleValue); }

void TransformValue::SetPosition(Vector3 position) { positionValue = {position.x, position.y, position.z}; }
void TransformValue::SetRotation(Vector3 eulerAngles) { rotationValue = {eulerAngles.x, eulerAngles.y, eulerAngles.z}; }
void TransformValue::SetScale(Vector3 scale) { scaleValue = {scale.x, scale.y, scale.z}; }

void SerializableTransform::SetTransformValue(const TransformValue& value) {
    Object& object = Owner();
    if (object.LocalEulerAngles() != value.Rotation()) object.SetLocalEulerAngles(value.Rotation());
    if (object.Position() != value.Position()) object.SetPosition(value.Position());
    if (object.LocalScale() != value.Scale()) object.SetLocalScale(value.Scale());
}

// The vectors carry no data in a document, so they have to stand before the arrays that do.
REGISTER(TransformValue) {
    type.Storable()
        .ByValue()
        .Equality()
        .Property("Position", &TransformValue::Position, &TransformValue::SetPosition, Use::Both)
        .Property("Rotation", &TransformValue::Rotation, &TransformValue::SetRotation, Use::Both)
        .Property("Scale", &TransformValue::Scale, &TransformValue::SetScale, Use::Both)
        .Stored("PositionValue", &TransformValue::positionValue)
        .Stored("RotationValue", &TransformValue::rotationValue)
        .Stored("ScaleValue", &TransformValue::scaleValue);
}
REGISTER_CONTAINER(Array<TransformValue>);

REGISTER(SerializableTransform, Component) {}
REGISTER(SerializableTransformElement, SerializableTransform) {}

}  // namespace game
