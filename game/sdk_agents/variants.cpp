/*
 * Chooses, shows and stores the looks of experiment buttons and reports their presses.
 * VariantsManager decides on the first frame: with the application initialized and the device
 * online it uses the remote configuration, otherwise variant 0 or the stored choice. Each choice
 * goes through SetVariantEnable, which sets index, and then SaveVariant, which stores index, so
 * the two must run in that order. VariantsData works apart from these, on its own keys and event
 * texts.
 */
#include "game/sdk_agents/variants.h"

#include "game/foundation/startup/application_initialization.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/ui/animation/object_animation.h"
#include "platform/core/random.h"
#include "platform/services/device.h"
#include "sdk/facade/quorix.h"

namespace game {

// ---- Variants

void Variants::SetVariantEnable(int VariantIndex, SceneType type) {
    // index changes only when an existing look is matched. A chosen entry that is empty therefore
    // hides the others and keeps the old index, as an index out of range does, and a SaveVariant
    // that follows stores that old index.
    const int count = static_cast<int>(ButtonVariants.size());
    if (VariantIndex >= count) VariantIndex = count;
    for (int i = 0; i < count; ++i) {
        const Ref<Object>& variant = ButtonVariants[i];
        if (!variant) continue;
        if (i != VariantIndex) {
            variant->SetActive(false);
            continue;
        }
        variant->SetActive(true);
        const Ref<ObjectAnimation> look = variant->Get<ObjectAnimation>();
        // The object may carry another conditional button. If the first one found is active and
        // enabled it gets the look's animation; otherwise this button takes it, even when the look
        // has none.
        const Ref<ConditionalButton> first = Owner().Get<ConditionalButton>();
        if (look && first && first->Owner().IsActive() && first->IsEnabled()) {
            first->objectAnimation = look;
        } else {
            objectAnimation = look;
        }
        index = VariantIndex;
    }
    sceneType = type;
}

// Object "Play" in a menu gives "Playmenu". Objects of the same name under the same scene type
// share one stored choice.
std::string Variants::StoredKey(SceneType type) const { return Owner().Name() + std::string(EnumName(type)); }

void Variants::SaveVariant(SceneType type) { RemotePrefsAgent::SetInt(StoredKey(type), index); }

void Variants::LoadVariant(SceneType type) { SetVariantEnable(RemotePrefsAgent::GetInt(StoredKey(type), 0), type); }

// A VariantType of "COLOR" gives the event "COLOR_VARIANT_BUTTON_CLICKED". It goes out before the
// base press, so it reports the state from before the press takes effect.
void Variants::OnButtonDown() {
    sdk::Quorix::LogEvent(VariantType + "_VARIANT_BUTTON_CLICKED",
                          sdk::StringMap{{"Button_Name", Owner().Name()},
                                         {"Scene", std::string(EnumName(sceneType))},
                                         {"Variant_Number", std::to_string(index)}});
    ConditionalButton::OnButtonDown();
}

// ---- VariantsManager

void VariantsManager::OnFirstFrame() {
    if (ApplicationInitialization::IsInitialized() && Device::IsOnline()) {
        HandleQuorixIsReady();
    } else {
        OfflineChoice();
    }
}

RemoteParamName VariantsManager::ListKey(SceneType type) {
    switch (type) {
        case SceneType::menu: return RemoteParamName::SET_MENU_VARIANT;
        case SceneType::game: return RemoteParamName::SET_GAME_VARIANT;
        case SceneType::common: return RemoteParamName::SET_COMMON_VARIANT;
    }
    // Reached only by a value outside the three enumerators.
    return RemoteParamName::SET_COMMON_VARIANT;
}

void VariantsManager::HandleQuorixIsReady() {
    // With the switch on, the device draws its own variant: three looks give 0, 1 or 2. With it
    // off, the choice comes from the list below. In both cases isFirstTime false only restores
    // what was stored.
    if (QuorixUtil::GetRemoteParamBool(RemoteParamName::ENABLE_VARIANTS, false)) {
        for (const Ref<Variants>& experiment : ExperimentsTable) {
            if (!experiment) continue;
            if (!isFirstTime) {
                experiment->LoadVariant(type);
                continue;
            }
            experiment->SetVariantEnable(Random::Range(0, static_cast<int>(experiment->ButtonVariants.size())), type);
            experiment->SaveVariant(type);
        }
        return;
    }
    if (ExperimentsTable.empty()) return;
    if (isFirstTime) {
        // Without a remote list the component's own variants stay in use.
        if (auto list = QuorixUtil::GetRemoteParamIntArray(ListKey(type))) variants = std::move(*list);
    }
    // Empty entries are skipped but still use up their position in the list, so the list must
    // follow the table's order, gaps included. A list of {2, 0} for three experiments gives 2, 0
    // and 0.
    for (size_t i = 0; i < ExperimentsTable.size(); ++i) {
        const Ref<Variants>& experiment = ExperimentsTable[i];
        if (!experiment) continue;
        if (!isFirstTime) {
            experiment->LoadVariant(type);
            continue;
        }
        // A list shorter than the table gives the experiments past its end their first variant.
        const int chosen = i < variants.size() ? variants[i] : 0;
        experiment->SetVariantEnable(chosen, type);
        experiment->SaveVariant(type);
    }
}

// Saves the default too, so a later start that restores finds variant 0 under the key.
void VariantsManager::OfflineChoice() {
    for (const Ref<Variants>& experiment : ExperimentsTable) {
        if (!experiment) continue;
        if (isFirstTime) {
            experiment->SetVariantEnable(0, type);
            experiment->SaveVariant(type);
        } else {
            experiment->LoadVariant(type);
        }
    }
}

// ---- VariantsData

void VariantsData::SetVariantData(int i, std::string VarName, std::string ExpName) {
    Variant = i;
    VariantName = std::move(VarName);
    ExperimentName = std::move(ExpName);
}

void VariantsData::RandomVariant(int min, int max) { Variant = Random::Range(min, max); }

// Experiment "Color" with variant 2 gives "Color2"; the overload below puts the scene type between
// them, as in "Colormenu2".
std::string VariantsData::Key() const { return ExperimentName + std::to_string(Variant); }

std::string VariantsData::Key(SceneType type) const {
    return ExperimentName + std::string(EnumName(type)) + std::to_string(Variant);
}

void VariantsData::SaveVariant() { RemotePrefsAgent::SetInt(Key(), Variant); }
void VariantsData::SaveVariant(SceneType type) { RemotePrefsAgent::SetInt(Key(type), Variant); }
void VariantsData::LoadVariant() { Variant = RemotePrefsAgent::GetInt(Key(), 0); }
void VariantsData::LoadVariant(SceneType type) { Variant = RemotePrefsAgent::GetInt(Key(type), 0); }

void VariantsData::SendVariantsData() { LogEvent(fmt::format("Button Clicked: {} {}", ExperimentName, Variant)); }

// The name and number come from the arguments; ExperimentName and Variant are not read.
void VariantsData::SendVariantsData(SceneType type, const std::string& expName, int varInt) {
    LogEvent(fmt::format("Button Name: {} On Scene: {} Variant number: {}", expName, EnumName(type), varInt));
}

// The text puts the experiment before the variant, the reverse of the parameters: ("Blue",
// "Color", 2) sends "Color Blue 2".
void VariantsData::LogEvent(const std::string& varname, const std::string& expname, int varint) {
    LogEvent(fmt::format("{} {} {}", expname, varname, varint));
}

void VariantsData::LogEvent(const std::string& ExpName, int Var) { LogEvent(fmt::format("{} {}", ExpName, Var)); }

// The other overloads and both SendVariantsData end here. The whole text is the event's name and
// no parameters are sent, so each different number makes a different event.
void VariantsData::LogEvent(const std::string& info) { sdk::Quorix::LogEvent(info); }

REGISTER_ENUM(SceneType, menu, game, common);
REGISTER(Variants, ConditionalButton) { FIELDS(ButtonVariants, VariantType, sceneType, index); }
REGISTER(VariantsManager, Component) { FIELDS(ExperimentsTable, type, variants, isFirstTime); }

}  // namespace game
