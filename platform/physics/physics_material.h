#pragma once

#include "platform/resources/asset.h"

namespace platform {

/// How the values of two touching surfaces make one. Where the two differ, the later in this list wins.
enum class SurfaceCombine { Average, Minimum, Multiply, Maximum };

/// What a collider's surface is like. Tyres also tell road from grass by which material they stand on.
class PhysicsMaterial : public Asset {
public:
    float friction = 0.6f;  ///< Sliding force over pressing force.
    float bounciness = 0;   ///< The share of the speed of impact that is given back, 0..1.
    SurfaceCombine frictionCombine = SurfaceCombine::Average;
    SurfaceCombine bounceCombine = SurfaceCombine::Average;
};

}  // namespace platform
