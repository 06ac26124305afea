/*
 * Runs the paint window: it builds a panel of swatches for each palette, tracks the chosen palette
 * and colour, previews the colour on the vehicle and applies it or buys its palette. The choice is
 * shared state for the run, and panels, swatches, apply button and preview learn of changes
 * through static events. A pressed panel raises `ListSelected`, its handler chooses the palette's
 * first colour, and `SetSelectedColor` raises `ColorSelected` for swatches and preview. Choosing
 * only previews; `AssignColor` and `AssignDefaultColor` hand a paint to the colours module to
 * keep.
 */
#include "game/garage/screens/paint_screen.h"

#include "game/foundation/startup/component_singleton.h"
#include "game/garage/customization/customization_manager.h"
#include "game/garage/showroom/garage_vehicles_list.h"
#include "game/menus/stack/menu_manager.h"
#include "game/ui/lists/slide_list.h"
#include "platform/core/text.h"
#include "platform/sprites/sprite.h"
#include "platform/sprites/sprite_font.h"

namespace game {
namespace {

constexpr const char* kPaintingWindow = "PaintingWindow";
constexpr const char* kFactoryPaintName = "Factory";

// The window's choice. `color` is not owned and is null until a first colour is chosen. The two
// parts can differ: opening the window chooses the vehicle's own paint without changing `listID`.
struct Chosen {
    std::string listID;
    const ColorDefinition* color = nullptr;
};

RunLocal<Chosen> chosen;
RunLocal<Ref<UIDefaultPaint>> applyButton;

Ref<GarageVehicle> ShownVehicle() {
    const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance();
    return list ? list->CurrentGarageVehicle() : Ref<GarageVehicle>();
}

// Null when there is no module or no vehicle on show, so callers test it before use.
const ColorDefinition* ShownVehicleColor() {
    ColorsModule* colors = Colors();
    const Ref<GarageVehicle> vehicle = ShownVehicle();
    return colors && vehicle ? colors->GetVehicleColor(vehicle->vehicleType) : nullptr;
}

void SetFont(const Ref<SpriteFont>& font, std::string text) {
    if (font) font->text = std::move(text);
}

}  // namespace

ColorsModule* Colors() {
    const Ref<CustomizationManagerBehaviour> behaviour = CustomizationManagerBehaviour::Instance();
    return behaviour ? &behaviour->Colors() : nullptr;
}

// ---- The paint button of the garage

void Skin::OnChangeMatButton() {
    MenuManager::Instance().OpenMenu(kPaintingWindow);
    // Paints nothing: the event lets the swatches move their mark to the paint the vehicle already
    // has.
    if (const ColorDefinition* color = ShownVehicleColor()) UIDefaultPaint::OnColorChanged(*color);
}

// ---- The apply button

Ref<UIDefaultPaint> UIDefaultPaint::Instance() { return *applyButton; }

// Set at creation, before the first frame, so that panels can reach the button early. They still
// test for null, as they may be created before it.
void UIDefaultPaint::OnCreate() { *applyButton = this; }

void UIDefaultPaint::OnFirstFrame() {
    if (button) button->ButtonUp.Subscribe(this, &UIDefaultPaint::HandleApply);
    ColorsModule::PaletteBought->Subscribe(this, &UIDefaultPaint::CheckList);
    ShowIcons(false, false);
    // Catches up with a choice made before this button existed, when `SetSelectedColor` and
    // `SetList` found no instance to update.
    SetFont(selectedColorName, UIPaintList::SelectedColor().colorName);
    if (!UIPaintList::CurrentListID().empty()) CheckList(UIPaintList::CurrentListID());
}

void UIDefaultPaint::ShowIcons(bool coins, bool crystals) {
    if (currencyCoinsObject) currencyCoinsObject->SetActive(coins);
    if (currencyCrystalsObject) currencyCrystalsObject->SetActive(crystals);
}

void UIDefaultPaint::CheckList(const std::string& listID) {
    if (ColorsModule::IsBought(listID)) {
        ShowIcons(false, false);
        if (costLabel) costLabel->SetText("OWNED");
        return;
    }
    int cost = 0;
    bool premium = false;
    // A palette without a price leaves the label and icons as they were.
    if (!ColorsModule::GetPrice(listID, cost, premium)) return;
    // One icon shows at a time: crystals for a premium palette, coins for the others.
    ShowIcons(!premium, premium);
    if (costLabel) costLabel->SetText(FormatNumber(cost, "N0"));
}

void UIDefaultPaint::HandleApply(Button&) {
    const std::string listID = UIPaintList::CurrentListID();
    ColorsModule* colors = Colors();
    if (listID.empty() || !colors) return;
    // An owned palette is painted with at once. For one not owned, the press only tries to buy,
    // and the colour is not applied until a further press.
    if (ColorsModule::IsBought(listID)) {
        const ColorDefinition& color = UIPaintList::SelectedColor();
        // Assigned before the event is raised, so that listeners who ask for the vehicle's colour
        // get the new one.
        UIPaintList::AssignColor(color);
        OnColorChanged(color);
        return;
    }
    if (!ColorsModule::BuyPalette(listID)) MenuManager::Instance().OpenMenu(currencyStoreMenu);
}

void UIDefaultPaint::DefaultPaint() {
    UIPaintList::AssignDefaultColor();
    // The default colour is not known here, so it is read back from the vehicle after the
    // assignment.
    if (const ColorDefinition* color = ShownVehicleColor()) OnColorChanged(*color);
}

// ---- Palette panels

std::string& UIPaintList::CurrentListID() { return chosen->listID; }

const ColorDefinition& UIPaintList::SelectedColor() {
    // Stands in while nothing is chosen, so callers need no null test. It is no swatch's colour,
    // and comparing by address never matches it.
    static const ColorDefinition kEmpty;
    return chosen->color ? *chosen->color : kEmpty;
}

void UIPaintList::SetSelectedColor(const ColorDefinition& color) {
    // Keeps the address, so pass a colour that lives on in the colours module, never a temporary
    // or a local copy.
    chosen->color = &color;
    if (const Ref<UIDefaultPaint> apply = UIDefaultPaint::Instance(); apply && Colors()) {
        ColorsModule& colors = *Colors();
        // The factory paints are named after their vehicles, which is no name to show.
        const bool factory = !colors.GetList(color) && colors.GetColorsPackage(color);
        // A factory paint is one that belongs to a package but to no list. It is tested first;
        // after it, a colour of a palette not owned reads "Locked" in place of its name.
        SetFont(apply->selectedColorName, factory                  ? kFactoryPaintName
                                          : colors.IsBought(color) ? color.colorName
                                                                   : "Locked");
    }
    // Raised last, when `SelectedColor` already gives the new colour, and also when the same
    // colour is chosen again.
    ColorSelected->Raise(color);
}

void UIPaintList::OnCreate() {
    ColorsModule::PaletteBought->Subscribe(this, &UIPaintList::HandlePaletteBought);
    ListSelected->Subscribe(this, &UIPaintList::HandleListSelected);
    if (selectButton) selectButton->ButtonUp.Subscribe(this, [this](Button&) { SetList(); });
}

// Meant to run once for a panel: swatches ignore a second `Initialize`, while a further call would
// add list entries again.
void UIPaintList::ShowColorsPalette(const std::string& paletteName) {
    ColorsModule* colors = Colors();
    const ColorsPackageDefinition* palette = colors ? colors->GetColorsPackage(paletteName) : nullptr;
    if (listNameLabel) listNameLabel->SetText(paletteName);
    listID = paletteName;
    std::vector<Ref<ListElement>> elements;
    for (size_t i = 0; i < paintButtons.size(); ++i) {
        // The panel's buttons set the limit. With 8 buttons and 6 colours the last two are hidden;
        // with 10 colours the last two are not shown. An unknown palette hides every button.
        if (palette && i < palette->colors.size()) {
            paintButtons[i]->Initialize(palette->colors[i], paletteName);
            if (!slideList) continue;
            const Ref<ListElement> element = paintButtons[i]->Owner().Add<ListElement>();
            element->slideList = slideList;
            elements.push_back(element);
        } else {
            paintButtons[i]->Owner().SetActive(false);
        }
    }
    if (slideList) slideList->AddElementRange(std::move(elements));
    ShowOwnership();
}

bool UIPaintList::IsHeaderDragged() {
    // Looked up on demand and kept once found; until then each call tries again.
    if (!headerElement_ && panelHeader) headerElement_ = panelHeader->Get<ListElement>();
    return headerElement_ && headerElement_->IsDragged();
}

void UIPaintList::ShowOwnership() {
    // Read afresh from the module, which overrides whatever value the field was set up with.
    bought = ColorsModule::IsBought(listID);
    if (lockedIcon) lockedIcon->SetActive(!bought);
}

void UIPaintList::SetList() {
    if (IsHeaderDragged()) return;
    // Written before the event, so that whoever hears `ListSelected` already finds the new palette
    // here.
    CurrentListID() = listID;
    if (const Ref<UIDefaultPaint> apply = UIDefaultPaint::Instance()) apply->CheckList(listID);
    // Only this opens the swatches; `HandleListSelected` closes those of the other panels and
    // opens none.
    ShowPalette(true);
    ListSelected->Raise(listID);
}

void UIPaintList::HandleListSelected(const std::string& id) {
    const bool own = id == listID;
    if (!own) ShowPalette(false);
    if (selectedBck) selectedBck->SetActive(own);
    if (unselectedBck) unselectedBck->SetActive(!own);
    if (!own) return;
    ColorsModule* colors = Colors();
    const ColorsPackageDefinition* palette = colors ? colors->GetColorsPackage(listID) : nullptr;
    // Selecting a palette also chooses its first colour, even when the palette is not owned. It
    // can thus be previewed, while the apply button shows the price.
    if (palette && !palette->colors.empty()) SetSelectedColor(palette->colors.front());
}

void UIPaintList::HandlePaletteBought(const std::string& id) {
    if (id != listID) return;
    ShowOwnership();
    // Called directly, not through the event, so only this panel reacts. Choosing the first colour
    // again replaces "Locked" with its name and lets its swatch light up.
    HandleListSelected(id);
}

void UIPaintList::ShowPalette(bool visible) {
    if (colorsParent) colorsParent->SetActive(visible);
}

void UIPaintList::AssignColor(const ColorDefinition& color) {
    if (ColorsModule* colors = Colors()) colors->SetCurrentSelectedVehicleColor(color);
}

void UIPaintList::AssignDefaultColor() {
    if (ColorsModule* colors = Colors()) colors->SetCurrentSelectedVehicleDefaultColor();
}

// ---- Swatches

void UIPaint::OnCreate() {
    if (highlightBorder) highlightBorder->SetActive(false);
    if (button) button->ButtonUp.Subscribe(this, &UIPaint::HandlePressed);
    UIPaintList::ColorSelected->Subscribe(this, &UIPaint::HandleSelected);
    UIDefaultPaint::ColorChanged->Subscribe(this, &UIPaint::HandleChanged);
}

void UIPaint::Initialize(const ColorDefinition& color, const std::string& paletteID) {
    // The first colour stays; later calls do nothing. The address is kept, so the palette's
    // colours must not move in memory while swatches exist.
    if (color_) return;
    color_ = &color;
    paletteID_ = paletteID;
    if (colorImage) colorImage->color = platform::Color(color.color.r, color.color.g, color.color.b, 1);
    const bool mine = IsMyColor();
    if (currentColorHighlight) currentColorHighlight->SetActive(mine);
    // Holds only while panels are being built: `CreatePanels` selects the base palette afterwards,
    // and so has to choose the vehicle's paint once more.
    if (mine) UIPaintList::SetSelectedColor(color);
}

// Compares addresses, not names or values, so a copy of the same colour would not match. The null
// test keeps an empty swatch from matching a vehicle without a colour.
bool UIPaint::IsMyColor() const { return color_ && color_ == ShownVehicleColor(); }

bool UIPaint::IsDragged() {
    if (!element_) element_ = Owner().Get<ListElement>();
    return element_ && element_->IsDragged();
}

void UIPaint::HandlePressed(Button&) {
    // Swatches of a palette not owned can be seen but not chosen, and a press that belongs to a
    // drag is ignored.
    if (IsDragged() || !color_ || !ColorsModule::IsBought(paletteID_)) return;
    UIPaintList::SetSelectedColor(*color_);
}

void UIPaint::HandleSelected(const ColorDefinition& color) {
    ColorsModule* colors = Colors();
    if (!color_ || !highlightBorder || !colors) return;
    // Swatches are told apart by name, and the chosen colour's own palette decides whether it may be chosen.
    highlightBorder->SetActive(color.colorName == color_->colorName && colors->IsBought(color));
}

void UIPaint::HandleChanged(const ColorDefinition& color) {
    if (currentColorHighlight) currentColorHighlight->SetActive(&color == color_);
}

// ---- The colour on the vehicle before it is applied

void PaintPreview::OnFirstFrame() {
    if (!window) window = Owner().GetInParents<MenuWindow>();
    UIPaintList::ColorSelected->Subscribe(this, &PaintPreview::HandleColorSelected);
    MenuManager::Instance().MenuOpen.Subscribe(this, &PaintPreview::HandleMenuOpen);
    MenuManager::Instance().MenuClose.Subscribe(this, &PaintPreview::HandleMenuClose);
}

void PaintPreview::OnDestroy() {
    UIPaintList::ColorSelected->UnsubscribeAll(this);
    MenuManager::Instance().MenuOpen.UnsubscribeAll(this);
    MenuManager::Instance().MenuClose.UnsubscribeAll(this);
}

void PaintPreview::HandleColorSelected(const ColorDefinition& color) {
    ColorsModule* colors = Colors();
    const Ref<GarageVehicle> vehicle = ShownVehicle();
    // Ignores choices made while the window is closed, such as those during the building of
    // panels, which would otherwise repaint the vehicle unasked.
    if (!colors || !vehicle || !window || window->CurrentMenuState() == MenuState::Closed) return;
    // Changes only what is shown. The vehicle's stored colour stays, and `HandleMenuClose` relies
    // on it to undo the preview.
    colors->ApplyColor(&color, vehicle->vehicleType);
}

// The window opens on the vehicle's own paint, chosen: the colour chosen last was chosen for another vehicle, or was
// only the first of the base palette. A paint from the factory is on no swatch, and an apply keeps it.
void PaintPreview::HandleMenuOpen(MenuWindow& opening) {
    // The manager reports every window that opens, so others are filtered out by address.
    if (&opening != window.Get()) return;
    // The choice comes back through `ColorSelected` to `HandleColorSelected`, so the colour is not
    // applied here as well.
    if (const ColorDefinition* own = ShownVehicleColor()) return UIPaintList::SetSelectedColor(*own);
    // Without a paint of its own the vehicle shows the last choice; no event is needed, as the
    // choice has not changed.
    if (chosen->color) HandleColorSelected(*chosen->color);
}

// Paint that was only looked at is not kept: the vehicle shows its chosen colour again.
void PaintPreview::HandleMenuClose(MenuWindow& closing) {
    ColorsModule* colors = Colors();
    const Ref<GarageVehicle> vehicle = ShownVehicle();
    if (&closing != window.Get() || !colors || !vehicle) return;
    // After an apply the stored colour is the new one, so this keeps it; otherwise it brings back
    // the old one.
    colors->ApplyColor(colors->GetVehicleColor(vehicle->vehicleType), vehicle->vehicleType);
}

// ---- Panels from the palettes

void UIPaintConstructor::CreatePanels() {
    ColorsModule* colors = Colors();
    if (!colors || !paintPanel) return;
    const std::vector<ColorsPackageDefinition>& palettes = colors->ColorsPackages().packages;
    if (palettes.empty()) return;
    // A starting value that `SetList` replaces below. It remains when no palette is the base one,
    // and then no panel is opened.
    UIPaintList::CurrentListID() = palettes.front().colorsPackageName;
    Ref<UIPaintList> base;
    for (size_t i = 0; i < palettes.size(); ++i) {
        const Ref<UIPaintList> panel = CloneWithObject(paintPanel, &Owner());
        const Vector3 offset = panelSpacing * float(i);
        panel->Owner().SetLocalPosition(paintPanel->Owner().LocalPosition() + offset);
        // Takes back the panel's shift so that the swatches share one place. With a spacing of -6,
        // panel 2 moves by -12 and its swatches by +12 within it.
        if (panel->colorsParent) panel->colorsParent->SetLocalPosition(panel->colorsParent->LocalPosition() - offset);
        panel->Owner().SetName(palettes[i].colorsPackageName);
        panel->Owner().SetActive(true);
        panel->ShowColorsPalette(palettes[i].colorsPackageName);
        panel->ShowPalette(false);
        // The base palette is known by its store item, so its place in the list and its name may
        // change.
        if (palettes[i].iap == IAPItemID::iap_unlock_palette_base) base = panel;
    }
    // Chosen once every panel is there, so that the others hear of it.
    if (base) base->SetList();
    // Choosing the base panel chose its first colour; the window still opens on the vehicle's own paint, so that the
    // vehicle is not shown in another colour, nor painted in one by an apply, when nothing was chosen.
    if (const ColorDefinition* own = ShownVehicleColor(); own && colors->GetList(*own))
        UIPaintList::SetSelectedColor(*own);
}

REGISTER(Skin, ButtonCommand) {}
REGISTER(UIDefaultPaint, Component) {
    FIELDS(selectedColorName, button, costLabel, currencyCoinsObject, currencyCrystalsObject, currencyStoreMenu);
}
REGISTER(UIPaintList, Component) {
    FIELDS(listID, listNameLabel, slideList, colorsParent, selectButton, selectedBck, unselectedBck, panelHeader,
           lockedIcon, paintButtons, bought);
}
REGISTER(UIPaint, Component) { FIELDS(button, colorImage, highlightBorder, currentColorHighlight); }
REGISTER(UIPaintConstructor, Component) { FIELDS(paintPanel, panelSpacing); }
REGISTER(PaintPreview, Component) { FIELDS(window); }

}  // namespace game
