/*
 * On creation, chooses between two sets of resource paths by screen size and memory, and loads the
 * chosen colour and opacity textures into the listed materials.
 */
#include "game/foundation/settings/texture_quality_loader.h"

#include "game/foundation/utils/util.h"
#include "platform/render/material.h"
#include "platform/render/screen.h"

namespace game {
namespace {

constexpr int kLargestLowResSide = 960;
constexpr int kLowMemoryMb = 512;

}  // namespace

void TextureQualityLoader::OnCreate() {
    if (!isEnabled) return;
    // The longer side decides: 1280 by 720 is large, while 960 by 640 is large only if the HD test
    // says so.
    const bool isLarge = Util::IsScreenHD() || Max(Screen::Width(), Screen::Height()) > kLargestLowResSide;
    // Low memory overrules a large screen.
    const bool high = isLarge && !Util::IsLoMemory(kLowMemoryMb);
    for (const MaterialData& data : materialData) {
        // A material that already has a texture keeps it, and nothing is loaded for it.
        if (!data.material || data.material->GetTexture()) continue;
        const std::string& colors = high ? data.pathHiResAndroid_no_alpha : data.pathLowResAndroid_no_alpha;
        const std::string& alpha = high ? data.pathHiResAndroid_alpha : data.pathLowResAndroid_alpha;
        data.material->SetTexture(Resources::Load<Texture>(colors));
        if (data.material->HasProperty("_AlphaTex"))
            data.material->SetTexture("_AlphaTex", Resources::Load<Texture>(alpha));
    }
}

REGISTER(TextureQualityLoader::MaterialData) {
    FIELDS(material, pathHiResAndroid_alpha, pathHiResAndroid_no_alpha, pathLowResAndroid_alpha,
           pathLowResAndroid_no_alpha);
}
REGISTER(TextureQualityLoader, Component) { FIELDS(isEnabled, materialData); }

}  // namespace game
