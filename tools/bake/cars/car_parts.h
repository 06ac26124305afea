#pragma once

#include "tools/bake/cars/car_shell.h"

namespace tools {

/// Pillars, windows and roof.
struct Greenhouse : CarHalf {
    Shape lining;  ///< What is seen of them from inside.
};

Greenhouse BuildGreenhouse(const CarShell& shell);

/// Where the driver's side mirror is, on the right: its glass faces back.
Vector3 MirrorPlace(const CarShell& shell);
CarHalf BuildMirror(const CarShell& shell);

/// What is laid on the right half of the body.
struct CarDetails {
    Shape trim;
    Shape headLights, brakeLights, reverseLights, blinkers;
    Shape plates;  ///< Both halves, since lettering cannot be mirrored.
};

/// The lights, grilles and stripes that the profile lists, and the seams and handles of the doors.
CarDetails BuildDetails(const CarShell& shell, const Shape& surface);

/// Both halves of the inside, with the driver on the left.
struct Interior {
    Shape cabin;
    Shape steeringWheel;  ///< About its hub; it turns about z.
    Vector3 steeringHub;
    float steeringTilt = 0;  ///< Degrees about x.
    Shape rpmNeedle;         ///< About its hub, pointing along +x at rest; it sweeps about z.
    Vector3 rpmHub;
    Vector3 eye;
};

Interior BuildInterior(const CarShell& shell);

/// About its centre; the rim faces +x.
struct WheelShapes {
    Shape tyre;
    Shape rim;
};

WheelShapes BuildWheel(const CarShell& shell);

}  // namespace tools
