#pragma once

#include <memory>

#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace platform {

/// How the finished 3D picture is graded. One that changes nothing costs nothing.
class PostProcessProfile : public Asset {
public:
    Color colorFilter = Color::White();
    float contrast = 1;
    float saturation = 1;
    float vignette = 0;  ///< How dark the corners get, 0..1.

    bool IsNeutral() const {
        return colorFilter == Color::White() && contrast == 1 && saturation == 1 && vignette == 0;
    }
};

/// Applies a profile to the screen's 3D cameras, not to the GUI drawn after them. The one enabled last counts.
class PostProcessVolume : public Component {
public:
    std::shared_ptr<PostProcessProfile> sharedProfile;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
