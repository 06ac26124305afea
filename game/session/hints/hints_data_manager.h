#pragma once

#include <map>

#include "game/foundation/settings/game_types.h"
#include "game/foundation/storage/data_managers.h"

namespace game {

struct Hint {
    int index = 0;  ///< Its place in its set.
    std::string text;

    /// What stands in for a hint that is not there.
    static Hint ErrorHint() { return {-1, "HINT DATA ERROR"}; }
};

/// The tips of the loading screen: a set for each game mode, followed by the default set.
class HintsDataManager : public XMLResourcesDataManager {
public:
    static constexpr std::string_view resourcePath = "Hints/";
    static constexpr std::string_view hintsFileAppendix = "Hints";
    static constexpr std::string_view defaultHintsFileName = "default";

    /// Loads all the sets.
    HintsDataManager();

    Hint GetHint(GameMode mode, int index) const { return HintAt(TextsOf(mode), index); }
    Hint GetRandomHint(GameMode mode) const { return RandomHintOf(TextsOf(mode)); }
    Hint GetRandomDefaultHint() const { return RandomHintOf(defaultHintsData_); }

    /// Null when the set is missing or cannot be read.
    std::shared_ptr<Array<std::string>> LoadHintSet(std::string_view name);
    static std::string GetFilePath(std::string_view name);

private:
    using Texts = std::vector<std::string>;

    const Texts& TextsOf(GameMode mode) const;
    static Hint HintAt(const Texts& texts, int index);
    static Hint RandomHintOf(const Texts& texts);

    std::map<GameMode, Texts> hintsModeData_;
    Texts defaultHintsData_;
};

}  // namespace game
