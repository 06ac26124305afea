#pragma once

#include "platform/engine.h"

namespace platform {
class Material;
}

namespace game {

/// Gives materials that have no texture yet the one that suits the device's screen and memory.
class TextureQualityLoader : public Component {
public:
    /// A material, and the resource paths of its colours ("no_alpha") and of its opacity in two sizes.
    struct MaterialData {
        std::shared_ptr<Material> material;
        std::string pathHiResAndroid_alpha;
        std::string pathHiResAndroid_no_alpha;
        std::string pathLowResAndroid_alpha;
        std::string pathLowResAndroid_no_alpha;
    };

    bool isEnabled = true;
    std::vector<MaterialData> materialData;

private:
    void OnCreate() override;
};

}  // namespace game
