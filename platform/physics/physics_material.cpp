/*
 * Makes surface materials and the ways to combine them known to the type registry.
 */
#include "platform/physics/physics_material.h"

#include "platform/reflect/register.h"

namespace platform {

REGISTER_ENUM(SurfaceCombine, Average, Minimum, Multiply, Maximum);
REGISTER(PhysicsMaterial) { FIELDS(friction, bounciness, frictionCombine, bounceCombine); }

}  // namespace platform
