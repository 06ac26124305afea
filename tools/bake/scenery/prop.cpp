/*
 * Joins, moves and mirrors pieces of scenery so that the three shapes and the box colliders stay
 * in step, and turns the boxes into scene objects. The editing methods change the piece in place
 * and return it, so calls can be chained.
 */
#include "tools/bake/scenery/prop.h"

#include "tools/bake/mesh/model_file.h"

namespace tools {

Prop& Prop::Add(const Prop& other) {
    shape.Add(other.shape);
    ground.Add(other.ground);
    detail.Add(other.detail);
    solids.insert(solids.end(), other.solids.begin(), other.solids.end());
    return *this;
}

Prop& Prop::Place(Vector3 position, Quaternion rotation) {
    shape.Turn(rotation).Move(position);
    ground.Turn(rotation).Move(position);
    detail.Turn(rotation).Move(position);
    for (Solid& solid : solids) {
        // The centre turns about the piece's origin, not its own. The new rotation goes on the
        // left because it applies after the solid's own.
        solid.box.center = rotation * solid.box.center + position;
        solid.rotation = rotation * solid.rotation;
    }
    return *this;
}

Prop& Prop::MirrorX() {
    shape.MirrorX();
    ground.MirrorX();
    detail.MirrorX();
    for (Solid& solid : solids) {
        solid.box.center.x *= -1;
        // Mirrored in x, a yaw of 30 degrees becomes -30, while a turn about x stays as it is.
        solid.rotation.y *= -1;
        solid.rotation.z *= -1;
    }
    return *this;
}

Prop& Prop::Block(const Bounds& box, bool isRoad) {
    solids.push_back({.box = box, .isRoad = isRoad});
    return *this;
}

Json::Array Prop::ColliderObjects() const {
    Json::Array objects;
    for (const Solid& solid : solids) {
        Json object = ObjectWith(solid.isRoad ? "Road" : "Obstacle", "BoxCollider",
                                 Json::Object{{"size", ToJson(solid.box.Size())}});
        object["position"] = ToJson(solid.box.center);
        if (solid.rotation != Quaternion()) object["rotation"] = ToJson(solid.rotation.EulerAngles());
        if (solid.isRoad) object["layer"] = "Road";
        objects.push_back(std::move(object));
    }
    return objects;
}

}  // namespace tools
