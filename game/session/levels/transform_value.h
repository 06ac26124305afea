#pragma once

#include "platform/engine.h"

namespace game {

/// A placement as level files keep it. Each array has three numbers: a document that gives another count is refused
/// as it is read.
struct TransformValue {
    Array<float> positionValue{0, 0, 0};
    Array<float> rotationValue{0, 0, 0};  ///< Euler angles.
    Array<float> scaleValue{1, 1, 1};

    TransformValue() = default;
    TransformValue(Vector3 position, Quaternion rotation, Vector3 scale);
    /// The object's world position with its local rotation and local scale.
    explicit TransformValue(const Object& object);

    Vector3 Position() const;
    Vector3 Rotation() const;
    Vector3 Scale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Vector3 eulerAngles);
    void SetScale(Vector3 scale);

    /// What documents keep; a setter faults on an array that is not three numbers.
    const Array<float>& PositionValue() const { return positionValue; }
    const Array<float>& RotationValue() const { return rotationValue; }
    const Array<float>& ScaleValue() const { return scaleValue; }
    void SetPositionValue(const Array<float>& values);
    void SetRotationValue(const Array<float>& values);
    void SetScaleValue(const Array<float>& values);

    bool operator==(const TransformValue&) const = default;
};

/// A component whose object can be placed by a `TransformValue`.
class SerializableTransform : public Component {
public:
    TransformValue GetTransformValue() const { return TransformValue(Owner()); }
    /// Writes only what differs, so that a body which stands there already is not disturbed.
    void SetTransformValue(const TransformValue& value);
};

/// The same for an object that is no level element.
class SerializableTransformElement : public SerializableTransform {};

}  // namespace game
