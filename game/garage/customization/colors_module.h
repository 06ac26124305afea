#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/foundation/settings/settings_asset.h"
#include "game/garage/customization/customization_manager.h"
#include "game/garage/store/iap_store_data.h"
#include "platform/render/material.h"

namespace game {

/// A paint: its main colour, whose alpha is the smoothness, and its specular colour. Two paints are the same only when
/// they are the same record.
struct ColorDefinition {
    std::string colorName = "default";
    Color color{0, 0, 0, 1};
    Color spec{0, 0, 0, 1};
};

/// A palette: paints sold together as one store item.
struct ColorsPackageDefinition {
    std::string colorsPackageName;
    IAPItemID iap = IAPItemID::iap_unlock_palette_base;
    std::vector<ColorDefinition> colors;
};

struct VehicleMaterial {
    VehicleType vehicleType = VehicleType::Car0;
    std::shared_ptr<Material> material;
};

/// The palettes, and the body material of each vehicle that they paint.
struct ColorsPackagesSettings : SettingsAsset {
    std::string shaderColorTag = "_Color";
    std::string shaderSpecularTag = "_SpecColor";
    std::string shaderSmoothnessTag = "_Gloss";
    std::vector<VehicleMaterial> vehiclesBodyMaterials;
    ColorsPackageDefinition defaultColors;  ///< One paint per vehicle, named after it.
    std::vector<ColorsPackageDefinition> packages;

    static std::shared_ptr<ColorsPackagesSettings> LoadSettings();
};

/// The paint chosen for one vehicle, by names.
struct VehicleColor {
    VehicleType vehicleType = VehicleType::Car0;
    std::string packageName = "default";
    std::string colorName = "Car0";
};

/// Keeps each vehicle's paint and paints it into the vehicle's body material, which the showroom and the road share.
class ColorsModule : public ICustomizationModule {
public:
    static constexpr std::string_view kDocumentName = "ColorsModule";

    /// By palette name; filled at initialisation and kept for the run.
    static const OrderedMap<std::string, IAPItemID>& Palettes();
    /// With the palette's name.
    static inline StaticEvent<const std::string&> PaletteBought;
    Event<const ColorDefinition&> ColorChanged;
    Event<VehicleType> VehicleDefaultColorSet;

    std::vector<VehicleColor> vehiclesColors;

    void Initailize() override;
    const ColorsPackagesSettings& ColorsPackages() const { return *settings_; }

    /// Paints nothing for a missing paint or a vehicle without a body material.
    void ApplyColor(const ColorDefinition* color, VehicleType type) const;
    void SetColor(const ColorDefinition& color, VehicleType type);
    void SetDefaultColor(VehicleType type);
    void SetCurrentSelectedVehicleColor(const ColorDefinition& color);
    void SetCurrentSelectedVehicleDefaultColor();

    const ColorDefinition* GetColor(const std::string& packageName, const std::string& colorName) const;
    const ColorDefinition* GetVehicleColor(VehicleType type) const;
    const ColorsPackageDefinition* GetColorsPackage(const std::string& name) const;
    const ColorsPackageDefinition* GetColorsPackage(const ColorDefinition& color) const;
    /// The palette on sale that holds the paint.
    const ColorsPackageDefinition* GetList(const ColorDefinition& color) const;

    /// Buys a palette for coins or crystals. False, with nothing spent, for one owned, unknown or too dear.
    static bool BuyPalette(const std::string& name);
    /// False for a palette that is unknown or has no price; `premium` is a price in crystals.
    static bool GetPrice(const std::string& name, int& cost, bool& premium);
    static bool IsBought(const std::string& name);
    static bool IsPremium(const std::string& name);
    bool IsBought(const ColorDefinition& color) const;

private:
    VehicleColor* EntryOf(VehicleType type);
    const ColorDefinition* DefaultOf(VehicleType type) const;

    std::shared_ptr<ColorsPackagesSettings> settings_;
};

/// Whether a paint or a palette may be offered: every one may.
struct ColorsUtility {
    static bool IsColorAvalable() { return true; }
    static bool IsColorsPackageAvalable() { return true; }
};

/// Marks the garage scene's colour keeper; the work is the colours module's.
class ColorsManager : public Component {};

}  // namespace game
