#pragma once

#include <array>

#include "platform/math/color.h"
#include "platform/math/matrix.h"

namespace platform {

inline constexpr int kMaxLamps = 4;

/// The uniform block `View`, byte for byte. Shaders/view.glsl explains the members.
struct ViewBlock {
    Matrix4 worldToClip{1};
    Matrix4 clipToDirection{1};
    Matrix4 worldToShadow{1};
    Vector4 eye;
    Vector4 toSun{0, 1, 0, 0};
    Color sunColor, ambientSky, ambientGround, skyColor, fogColor;
    Vector4 fog, shadowFocus, shadowFilter;
    std::array<Vector4, kMaxLamps> lampPlace;
    std::array<Color, kMaxLamps> lampColor;
};

}  // namespace platform
