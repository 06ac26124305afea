#pragma once

#include "game/foundation/settings/settings_asset.h"
#include "game/session/levels/level_element.h"

// The data of hints inside a level. Levels and scenes may carry it, but nothing shows it.

namespace platform {
class AudioClip;
}

namespace game {

struct LevelHint {
    enum class HintType { None, Info };

    struct Entry {
        std::string hint_text;
        int hint_id = 0;
        HintType hintType = HintType::None;
    };

    std::string levelName = "level00";
    std::vector<Entry> hints;
};

struct LevelHintAsset : SettingsAsset {
    std::vector<LevelHint> levelHints;
};

class HintsManager : public Component {
public:
    std::vector<LevelHint> levelHints;
    int maxLettersPerLine = 24;
    std::vector<Ref<Object>> hintIcons;
    std::vector<std::shared_ptr<AudioClip>> hintSounds;
};

/// The zone of a hint: a trigger sphere with the hint's number.
class HintsTrigger : public LevelElement {
public:
    int hintNumber = 0;

protected:
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;
};

}  // namespace game
