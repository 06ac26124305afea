// An object's pose. The world pose is worked out when it is asked for, and kept until something above it moves.

#include "platform/scene/object.h"

namespace platform {
namespace {

/// Divides axis by axis; an axis that is scaled to nothing gives 0.
Vector3 Unscale(Vector3 v, Vector3 scale) {
    return {scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0, scale.z != 0 ? v.z / scale.z : 0};
}

}  // namespace

void Object::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    TouchPose();
}

void Object::SetLocalRotation(Quaternion rotation) {
    // Normalized on each change, so that rounding does not build up when many small turns are
    // multiplied together.
    localRotation_ = rotation.Normalized();
    TouchPose();
}

void Object::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    TouchPose();
}

Vector3 Object::WorldScale() const {
    if (!parent_) return localScale_;
    // Measures how far each unit axis reaches along the object's own world axis. Skew from a
    // rotated child under an unevenly scaled parent is not part of the result.
    return {Dot(TransformVector(Vector3::Right()), Right()), Dot(TransformVector(Vector3::Up()), Up()),
            Dot(TransformVector(Vector3::Forward()), Forward())};
}

void Object::SetWorldScale(Vector3 scale) {
    // With a local scale of one, WorldScale gives what the parents contribute. Under a parent
    // scaled by 2, asking for 6 measures 2 and sets a local scale of 3.
    SetLocalScale(Vector3::One());
    SetLocalScale(Unscale(scale, WorldScale()));
}

void Object::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Object::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * rotation : rotation);
}

void Object::SetPose(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Object::Translate(Vector3 offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Object::Rotate(Vector3 eulerAngles, Space space) {
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    space == Space::Self ? SetLocalRotation(localRotation_ * turn) : SetRotation(turn * Rotation());
}

void Object::Rotate(Vector3 axis, float degrees, Space space) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    space == Space::Self ? SetLocalRotation(localRotation_ * turn) : SetRotation(turn * Rotation());
}

void Object::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point and the object's rotation alike. At (3,0,0), half a turn
    // about the up axis through (1,0,0) takes the offset (2,0,0) to (-2,0,0) and the object to
    // (-1,0,0).
    SetPose(point + turn * (Position() - point), turn * Rotation());
}

void Object::LookAt(Vector3 point, Vector3 up) {
    // The object's own position gives no direction to look in, so the rotation is then left alone.
    if (point != Position()) SetRotation(Quaternion::LookRotation(point - Position(), up));
}

Vector3 Object::TransformPoint(Vector3 point) const { return Position() + TransformVector(point); }
Vector3 Object::TransformVector(Vector3 vector) const { return MultiplyVector(LocalToWorld(), vector); }
Vector3 Object::InverseTransformPoint(Vector3 point) const { return InverseTransformVector(point - Position()); }

Vector3 Object::InverseTransformVector(Vector3 vector) const {
    // The outermost parent is undone first, then each level down to this one, rotation before
    // scale: the reverse of how the matrices are built. No matrix is inverted, so an axis scaled
    // to 0 gives 0.
    if (parent_) vector = parent_->InverseTransformVector(vector);
    return Unscale(localRotation_.Inverse() * vector, localScale_);
}

void Object::TouchPose() {
    ++localVersion_;
    MarkPoseStale();
}

void Object::MarkPoseStale() {
    // Below a stale object everything is stale already, since refreshing a child asks for its
    // parent's pose first. Several moves between two readings thus call OnMoved once, and a move
    // made inside OnMoved does not recurse.
    if (std::exchange(poseStale_, true)) return;
    if (poseWatched_) {
        for (Component* component : components_) component->OnMoved();
    }
    for (Object* child : children_) child->MarkPoseStale();
}

void Object::RefreshPose() const {
    pose_.matrix = Trs(localPosition_, localRotation_, localScale_);
    pose_.rotation = localRotation_;
    if (parent_) {
        const WorldPose& above = parent_->Pose();
        pose_.matrix = above.matrix * pose_.matrix;
        // Combined apart from the matrix, so that scale cannot distort the rotation.
        pose_.rotation = above.rotation * localRotation_;
    }
    pose_.position = {pose_.matrix[3].x, pose_.matrix[3].y, pose_.matrix[3].z};
    ++pose_.version;
    poseStale_ = false;
}

}  // namespace platform
