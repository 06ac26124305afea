/*
 * Reads the tip lists once, at construction, and answers lookups from memory. A mode with its own
 * file gets its own tips followed by the default ones; a mode without one falls back to the
 * default list.
 */
#include "game/session/hints/hints_data_manager.h"

#include "platform/core/random.h"

namespace game {

HintsDataManager::HintsDataManager() {
    // Comes first, since the loop copies these tips into each mode's set.
    if (const auto set = LoadHintSet(defaultHintsFileName)) defaultHintsData_ = *set;
    for (const GameMode mode : EnumValues<GameMode>()) {
        const auto set = LoadHintSet(EnumName(mode));
        if (!set) continue;
        Texts& texts = hintsModeData_[mode] = *set;
        // With 3 tips of its own and 5 default ones, a mode has indices 0 to 2 for its own and 3
        // to 7 for the default.
        texts.insert(texts.end(), defaultHintsData_.begin(), defaultHintsData_.end());
    }
}

std::string HintsDataManager::GetFilePath(std::string_view name) {
    return fmt::format("{}{}{}", resourcePath, name, hintsFileAppendix);
}

std::shared_ptr<Array<std::string>> HintsDataManager::LoadHintSet(std::string_view name) {
    return LoadData<Array<std::string>>(GetFilePath(name));
}

const HintsDataManager::Texts& HintsDataManager::TextsOf(GameMode mode) const {
    const auto found = hintsModeData_.find(mode);
    return found == hintsModeData_.end() ? defaultHintsData_ : found->second;
}

Hint HintsDataManager::HintAt(const Texts& texts, int index) {
    // An index of -1, as the error hint carries, gives the error hint again.
    return index >= 0 && index < Count(texts) ? Hint{index, texts[index]} : Hint::ErrorHint();
}

Hint HintsDataManager::RandomHintOf(const Texts& texts) {
    return texts.empty() ? Hint::ErrorHint() : HintAt(texts, Random::Range(0, Count(texts)));
}

}  // namespace game
