#pragma once

#include "game/foundation/storage/data_managers.h"
#include "platform/engine.h"

namespace game {

class ColorsModule;
class TuningModule;

/// One part of what the player customizes on each vehicle, kept as a document of its own.
class ICustomizationModule {
public:
    virtual ~ICustomizationModule() = default;
    /// Runs once, after the module has been loaded or made.
    virtual void Initailize() = 0;
};

/// Loads the customization modules from their documents and saves them.
class CustomizationManager : public DocsDataManager {
public:
    static constexpr std::string_view relativeFilePath = "Customization/";

    /// Loads the module, or makes it when none is stored, and initialises it.
    template <class T>
    std::shared_ptr<T> RegisterModule() {
        std::shared_ptr<T> module = LoadData<T>(PathOf(T::kDocumentName));
        if (!module) module = std::make_shared<T>();
        module->Initailize();
        customizationModules.push_back({std::string(T::kDocumentName), module, [module](CustomizationManager& manager) {
                                            manager.SaveData(manager.PathOf(T::kDocumentName), *module);
                                        }});
        return module;
    }

    template <class T>
    std::shared_ptr<T> GetModule() {
        for (const Entry& entry : customizationModules)
            if (auto module = std::dynamic_pointer_cast<T>(entry.module)) return module;
        return RegisterModule<T>();
    }

    void SaveAllModules();

private:
    struct Entry {
        std::string name;
        std::shared_ptr<ICustomizationModule> module;
        std::function<void(CustomizationManager&)> save;
    };

    std::string PathOf(std::string_view name) const { return std::string(relativeFilePath) + std::string(name); }

    std::vector<Entry> customizationModules;
};

/// Owns the customization of the vehicles while its scene lives, and applies it to each vehicle that a level loads.
class CustomizationManagerBehaviour : public Component {
public:
    /// The one made last; absent when none lives.
    static Ref<CustomizationManagerBehaviour> Instance();

    CustomizationManager& Manager() { return *manager_; }
    ColorsModule& Colors() const { return *colorsModule_; }
    TuningModule& Tuning() const { return *tuningModule_; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleSessionMade();
    void HandleVehicleLoaded();
    void SaveAll();

    std::unique_ptr<CustomizationManager> manager_;
    std::shared_ptr<ColorsModule> colorsModule_;
    std::shared_ptr<TuningModule> tuningModule_;
};

}  // namespace game
