#pragma once

// The SDK's overlay camera ("YarvoCamera") draws only while some overlay holds it, so that an idle SDK costs nothing.

#include "sdk/facade/quorix_types.h"

namespace platform {
class Camera;
}

namespace sdk {

class QXCameraControler {
public:
    /// The last enabled camera named "YarvoCamera", or none.
    static Ref<Camera> FindYarvoCamera();
    /// Takes a hold: the camera is on while any is taken.
    static void EnableYarvoCamera();
    /// Gives a hold back. One without a hold takes the count below none: the camera stays off until holds outweigh it.
    static void DisableYarvoCamera();
    /// Brings the camera in line with the holds.
    static void UpdateCamera();

    static int Holds() { return State().cameraSemafor; }
    /// The camera once found, also while it is switched off.
    static Ref<Camera> KnownCamera();

private:
    struct Shared {
        int cameraSemafor = 0;
        Ref<Camera> yarvoCamera;
    };
    static Shared& State();
};

}  // namespace sdk
