#pragma once

#include <string>
#include <vector>

#include "platform/input/key.h"
#include "platform/input/pad.h"
#include "platform/resources/asset.h"
#include "platform/scene/layers.h"

namespace platform {

/// Keys that play a control of the keyboard's pad.
struct PadKeys {
    std::vector<Key> keys;
    PadControl control = PadControl::None;
    float value = 1;  ///< What the control reads while one of the keys is held. Opposite keys cancel.
};

/// A key that holds a finger on an on-screen control.
struct FingerKey {
    Key key = Key::None;
    std::vector<std::string> controls;  ///< Names or paths of objects; the first that a finger could touch is held.
};

/// An axis that code reads by name: the sum of its sources.
struct NamedAxis {
    std::string name;
    std::vector<Key> positive;
    std::vector<Key> negative;
    PadControl pad = PadControl::None;  ///< Of every real pad.
    float perMousePixelX = 0;           ///< Times the mouse's movement in this frame.
    float perMousePixelY = 0;
};

/// What the keyboard and the wheel mean: the resource Settings/Input.
struct InputSettings : Asset {
    std::vector<PadKeys> padKeys;
    std::vector<FingerKey> fingerKeys;
    std::vector<NamedAxis> axes;
    /// The layers of each GUI's colliders. They are touched through the orthographic cameras that draw any of them.
    std::vector<LayerMask> touchLayers;
    /// Names of the touchable objects that a pinch means something to. The wheel pinches these and bare screen, and
    /// nothing else: its fingers would press a button.
    std::vector<std::string> pinchSurfaces;
    float pinchPixelsPerStep = 16;  ///< How far one notch of the wheel spreads the fingers.
};

}  // namespace platform
