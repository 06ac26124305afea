#pragma once

#include "game/garage/conditions/button_conditions.h"
#include "game/sdk_agents/remote_param_name.h"

// Simple A/B experiments on buttons: a button owns several looks of itself and shows one, chosen per scene at random,
// by a remote list or from what was stored. Every press tells the analytics which look was pressed.

namespace game {

/// The kind of scene whose manager chose a variant; its name is part of the stored key and of the press event.
enum class SceneType { menu, game, common };

/// A button with alternative looks, one object per variant, of which it shows exactly one.
class Variants : public ConditionalButton {
public:
    std::vector<Ref<Object>> ButtonVariants;  ///< In variant order.
    std::string VariantType;                  ///< The experiment's type: the start of its event's name.
    SceneType sceneType = SceneType::menu;    ///< Of the last choice.
    int index = 0;                            ///< The variant shown.

    /// Shows one variant and hides the others. An index past the last shows none and keeps `index`.
    void SetVariantEnable(int VariantIndex, SceneType type);
    /// Stores `index` under the object's name followed by the scene type's name.
    void SaveVariant(SceneType type);
    /// Shows the stored variant, 0 when none is stored.
    void LoadVariant(SceneType type);
    /// Sets `index` without changing what is shown.
    void SendData(int variantIndex) { index = variantIndex; }

    std::string StoredKey(SceneType type) const;

protected:
    /// Sends the press to the analytics, whether or not the conditions hold, then presses as usual.
    void OnButtonDown() override;
};

/// Chooses the variant of each experiment of its scene once, when the scene starts.
class VariantsManager : public Component {
public:
    std::vector<Ref<Variants>> ExperimentsTable;  ///< In a fixed order; entries may be empty.
    SceneType type = SceneType::menu;
    std::vector<int> variants;  ///< Per experiment; replaced by the scene type's remote list. Empty: none given.
    bool isFirstTime = true;    ///< True chooses anew; false restores the stored choices.

    /// Chooses by the remote configuration.
    void HandleQuorixIsReady();

private:
    void OnFirstFrame() override;

    /// Without the remote configuration: variant 0 everywhere, or the stored choices.
    void OfflineChoice();
    /// The remote key that holds the variant list of a scene type.
    static RemoteParamName ListKey(SceneType type);
};

/// An experiment kept outside the scene: its stored choice and its analytics lines.
class VariantsData {
public:
    int Variant = 0;
    std::string VariantName;
    std::string ExperimentName;

    int GetVar() const { return Variant; }
    const std::string& GetVarName() const { return VariantName; }
    const std::string& GetExpName() const { return ExperimentName; }
    void SetVariant(int i) { Variant = i; }
    void SetVariantName(std::string name) { VariantName = std::move(name); }
    void SetExperimentName(std::string name) { ExperimentName = std::move(name); }
    void SetVariantData(int i, std::string VarName, std::string ExpName);

    /// Draws from `min` up to but excluding `max`; with no bounds that is always 0.
    void RandomVariant() { RandomVariant(0, 1); }
    void RandomVariant(int min, int max);

    /// Stored under the experiment's name and the variant; the loads read the key formed with the current variant.
    void SaveVariant();
    void SaveVariant(SceneType type);
    void LoadVariant();
    void LoadVariant(SceneType type);

    void SendVariantsData();
    void SendVariantsData(SceneType type, const std::string& expName, int varInt);
    void LogEvent(const std::string& varname, const std::string& expname, int varint);
    void LogEvent(const std::string& ExpName, int Var);
    void LogEvent(const std::string& info);

private:
    std::string Key() const;
    std::string Key(SceneType type) const;
};

}  // namespace game
