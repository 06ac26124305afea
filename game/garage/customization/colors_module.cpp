/*
 * Paints vehicles by writing a colour into their body materials, remembers each choice by package
 * and colour name, and sells palettes through the store. Initailize has to run first: it loads the
 * settings that the lookups walk and fills the table of palettes behind prices and ownership. A
 * chosen colour is recorded in the vehicle's entry, then applied to the material, then announced,
 * so listeners find both up to date. Colours are passed around as references into the settings,
 * and the package of a colour is found by its address.
 */
#include "game/garage/customization/colors_module.h"

#include "game/garage/showroom/garage_vehicles_list.h"
#include "game/garage/store/store_manager.h"

namespace game {
namespace {

// The store item of each palette by name, shared by all modules. It is empty until Initailize
// runs, and until then no palette has a price or counts as bought.
RunLocal<OrderedMap<std::string, IAPItemID>> palettes;

const ColorDefinition* Named(const ColorsPackageDefinition& package, std::string_view name) {
    for (const ColorDefinition& color : package.colors)
        if (color.colorName == name) return &color;
    return nullptr;
}

// Compares addresses, not names, so colours of the same name in two packages stay apart. A copy of
// a ColorDefinition is not found; pass the one that lies in the settings.
bool Holds(const ColorsPackageDefinition& package, const ColorDefinition& color) {
    for (const ColorDefinition& own : package.colors)
        if (&own == &color) return true;
    return false;
}

}  // namespace

std::shared_ptr<ColorsPackagesSettings> ColorsPackagesSettings::LoadSettings() {
    std::shared_ptr<ColorsPackagesSettings> settings =
        LoadSettingsResource<ColorsPackagesSettings>("ColorsPackagesSettings", "Customization/ColorsPackages/");
    // Empty settings stand in for a missing asset, so settings_ is not null once Initailize has
    // run.
    return settings ? settings : std::make_shared<ColorsPackagesSettings>();
}

const OrderedMap<std::string, IAPItemID>& ColorsModule::Palettes() { return *palettes; }

void ColorsModule::Initailize() {
    settings_ = ColorsPackagesSettings::LoadSettings();
    if (vehiclesColors.empty()) {
        for (const VehicleType type : EnumValues<VehicleType>()) {
            static const ColorDefinition kNone;
            const ColorDefinition* color = DefaultOf(type);
            // Each vehicle's default colour is the one named after its enum value; without one, a
            // blank definition is used. The entry is looked up by name on the next load, so a
            // package called "default" must exist for it to be found again.
            vehiclesColors.push_back({type, "default", (color ? *color : kNone).colorName});
            ApplyColor(color ? color : &kNone, type);
        }
    } else {
        // Saved paints are applied now, so that the showroom shows them before any level is driven.
        for (const VehicleColor& entry : vehiclesColors)
            ApplyColor(GetVehicleColor(entry.vehicleType), entry.vehicleType);
    }
    for (const ColorsPackageDefinition& package : settings_->packages)
        palettes->TryAdd(package.colorsPackageName, package.iap);
}

void ColorsModule::ApplyColor(const ColorDefinition* color, VehicleType type) const {
    if (!color) return;
    for (const VehicleMaterial& body : settings_->vehiclesBodyMaterials) {
        // Entries without a material are passed over, and the first usable one for the vehicle is
        // the only one painted.
        if (body.vehicleType != type || !body.material) continue;
        // The alpha is the smoothness, which has a property of its own; the paint itself is opaque.
        body.material->SetColor(settings_->shaderColorTag, Color(color->color.r, color->color.g, color->color.b, 1));
        body.material->SetColor(settings_->shaderSpecularTag, color->spec);
        // Smoothness stays between 0.01 and 1: an alpha of 0 becomes 0.01, 0.5 stays, and 1.2
        // becomes 1.
        body.material->SetFloat(settings_->shaderSmoothnessTag, Clamp(color->color.a, 0.01f, 1.0f));
        return;
    }
}

VehicleColor* ColorsModule::EntryOf(VehicleType type) {
    for (VehicleColor& entry : vehiclesColors)
        if (entry.vehicleType == type) return &entry;
    return nullptr;
}

const ColorDefinition* ColorsModule::DefaultOf(VehicleType type) const {
    return Named(settings_->defaultColors, EnumName(type));
}

void ColorsModule::SetColor(const ColorDefinition& color, VehicleType type) {
    // Default colours take the other route, so listeners get VehicleDefaultColorSet for them
    // instead of ColorChanged.
    if (Holds(settings_->defaultColors, color)) return SetDefaultColor(type);
    if (VehicleColor* entry = EntryOf(type)) {
        const ColorsPackageDefinition* package = GetColorsPackage(color);
        entry->packageName = package ? package->colorsPackageName : "";
        entry->colorName = color.colorName;
    }
    ApplyColor(&color, type);
    ColorChanged.Raise(color);
}

void ColorsModule::SetDefaultColor(VehicleType type) {
    static const ColorDefinition kNone;
    const ColorDefinition* found = DefaultOf(type);
    const ColorDefinition& color = found ? *found : kNone;
    if (VehicleColor* entry = EntryOf(type)) {
        const ColorsPackageDefinition* package = GetColorsPackage(color);
        entry->packageName = package ? package->colorsPackageName : "";
        entry->colorName = color.colorName;
    }
    ApplyColor(&color, type);
    VehicleDefaultColorSet.Raise(type);
}

// Paints the vehicle shown in the garage's list, and does nothing when there is no list or no
// current vehicle in it.
void ColorsModule::SetCurrentSelectedVehicleColor(const ColorDefinition& color) {
    if (const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance())
        if (const Ref<GarageVehicle> vehicle = list->CurrentGarageVehicle()) SetColor(color, vehicle->vehicleType);
}

void ColorsModule::SetCurrentSelectedVehicleDefaultColor() {
    if (const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance())
        if (const Ref<GarageVehicle> vehicle = list->CurrentGarageVehicle()) SetDefaultColor(vehicle->vehicleType);
}

const ColorsPackageDefinition* ColorsModule::GetColorsPackage(const std::string& name) const {
    if (settings_->defaultColors.colorsPackageName == name) return &settings_->defaultColors;
    for (const ColorsPackageDefinition& package : settings_->packages)
        if (package.colorsPackageName == name) return &package;
    return nullptr;
}

const ColorsPackageDefinition* ColorsModule::GetColorsPackage(const ColorDefinition& color) const {
    if (const ColorsPackageDefinition* package = GetList(color)) return package;
    return Holds(settings_->defaultColors, color) ? &settings_->defaultColors : nullptr;
}

// Searches the palettes alone; GetColorsPackage adds the default package to the search.
const ColorsPackageDefinition* ColorsModule::GetList(const ColorDefinition& color) const {
    for (const ColorsPackageDefinition& package : settings_->packages)
        if (Holds(package, color)) return &package;
    return nullptr;
}

const ColorDefinition* ColorsModule::GetColor(const std::string& packageName, const std::string& colorName) const {
    const ColorsPackageDefinition* package = GetColorsPackage(packageName);
    return package ? Named(*package, colorName) : nullptr;
}

const ColorDefinition* ColorsModule::GetVehicleColor(VehicleType type) const {
    for (const VehicleColor& entry : vehiclesColors)
        if (entry.vehicleType == type) return GetColor(entry.packageName, entry.colorName);
    return nullptr;
}

bool ColorsModule::GetPrice(const std::string& name, int& cost, bool& premium) {
    cost = 0;
    premium = false;
    const IAPItemID* item = palettes->Find(name);
    if (!item) return false;
    // A coin price wins when an item has both. An unknown or unpriced palette returns false with
    // cost 0 and premium false, as set above.
    if (const int* coins = IAPStoreData::Get().iapCurrencyCost.Find(*item)) {
        cost = *coins;
    } else if (const int* crystals = IAPStoreData::Get().iapCrystalCost.Find(*item)) {
        premium = true;
        cost = *crystals;
    } else {
        return false;
    }
    return true;
}

bool ColorsModule::IsPremium(const std::string& name) {
    int cost = 0;
    bool premium = false;
    // The result can be ignored, because GetPrice clears premium before it looks anything up.
    GetPrice(name, cost, premium);
    return premium;
}

// Coin and crystal purchases alike are kept in the store's history, which is what ownership asks.
bool ColorsModule::IsBought(const std::string& name) {
    const IAPItemID* item = palettes->Find(name);
    if (!item) return false;
    // The base palette counts as owned without a purchase.
    return *item == IAPItemID::iap_unlock_palette_base || StoreManager::Instance().ItemPurchuaseCheck(*item);
}

bool ColorsModule::IsBought(const ColorDefinition& color) const {
    // Null for a default colour, which belongs to no palette and so gives false here.
    const ColorsPackageDefinition* package = GetList(color);
    return package && IsBought(package->colorsPackageName);
}

// A palette is bought for the currency of its price, and counts as bought only when the store says so.
bool ColorsModule::BuyPalette(const std::string& name) {
    const IAPItemID* item = palettes->Find(name);
    StoreManager& store = StoreManager::Instance();
    if (!item || store.ItemPurchuaseCheck(*item)) return false;
    int cost = 0;
    bool premium = false;
    if (!GetPrice(name, cost, premium)) return false;
    // The balance may equal the price: at a cost of 500, 500 coins go on to the purchase and 499
    // return false. A premium palette is measured against crystals instead.
    if ((premium ? store.CrystalsCount() : store.CurrencyCount()) < cost) return false;
    if (!(premium ? store.TryCrystalPurchase(*item) : store.TryCurrencyPurchase(*item))) return false;
    PaletteBought->Raise(name);
    return true;
}

REGISTER(ColorDefinition) { FIELDS(colorName, color, spec); }
REGISTER(ColorsPackageDefinition) { FIELDS(colorsPackageName, iap, colors); }
REGISTER(VehicleMaterial) { FIELDS(vehicleType, material); }
REGISTER(ColorsPackagesSettings, SettingsAsset) {
    FIELDS(shaderColorTag, shaderSpecularTag, shaderSmoothnessTag, vehiclesBodyMaterials, defaultColors, packages);
}
// Names are saved rather than colour values, so editing a colour in the settings also changes
// vehicles already painted with it, while renaming a colour or package breaks the link.
REGISTER(VehicleColor) {
    type.Storable()
        .Stored("VehicleType", &VehicleColor::vehicleType)
        .Stored("PackageName", &VehicleColor::packageName)
        .Stored("ColorName", &VehicleColor::colorName);
}
REGISTER(ColorsManager, Component) {}
// The choices are all that is saved; settings and palettes are set up again by Initailize.
REGISTER(ColorsModule) { type.Storable().Stored("VehiclesColors", &ColorsModule::vehiclesColors); }

}  // namespace game
