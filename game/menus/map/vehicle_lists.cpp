/*
 * Builds the vehicle lists of the dealer and the garage from cards that already sit in the scene.
 * Dealer pages hide the cards of owned vehicles, the owned list shows just those, and the garage
 * list keeps both. Filling a slide list waits for the GUI camera through FitToScreen, because the
 * list's visible area depends on it. On a purchase the dealer page must act before the dealer,
 * which reads the page's IsEmpty to decide what stays listed.
 */
#include "game/menus/map/vehicle_lists.h"

#include "game/garage/config/garage_config.h"
#include "game/garage/showroom/garage_manager.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/races/levels/level_utils.h"
#include "game/ui/layout/placement_manager.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "platform/render/camera.h"

namespace game {
namespace {

void ShowTierState(CarTier tier, bool& isLocked, const std::vector<Ref<Object>>& lockedState,
                   const std::vector<Ref<Object>>& unlockedState) {
    isLocked = !LevelUtils::IsTierUnlocked(tier);
    for (const Ref<Object>& shown : lockedState)
        if (shown) shown->SetActive(isLocked);
    for (const Ref<Object>& shown : unlockedState)
        if (shown) shown->SetActive(!isLocked);
}

constexpr std::string_view kBoughtNoticeRoutine = "BoughtNotice";

bool IsShown(const CarPanel& card) { return card.Owner().IsActive(); }

// Empty references go first, because the comparer dereferences both cards; cards that compare
// equal keep their order.
void SortCards(std::vector<Ref<CarPanel>>& cards) {
    std::erase_if(cards, [](const Ref<CarPanel>& card) { return !card; });
    std::ranges::stable_sort(
        cards, [](const Ref<CarPanel>& a, const Ref<CarPanel>& b) { return CarPanel::CarPanelComparer(*a, *b) < 0; });
}

// False leaves the cards for sale showing, true the owned ones; the list itself keeps all of them.
void ShowOwnedOnly(const std::vector<Ref<CarPanel>>& cards, bool owned) {
    for (const Ref<CarPanel>& card : cards)
        if (card) card->Owner().SetActive(IsVehicleOwned(card->vehicleType) == owned);
}

/// Sizes a list to the screen once the GUI camera is there, then runs the rest of the set-up.
void FitToScreen(Referable* waiter, Ref<SlideList> list, std::function<void()> then) {
    // The rest runs even when there is no list, so each callback checks for that itself.
    PlacementManager::Instance().WhenCameraLoaded(waiter, [list, then = std::move(then)] {
        if (list) list->SetVisibleArea(ScreenAreaForList(*list));
        then();
    });
}

}  // namespace

Vector2 ScreenAreaForList(const SlideList& list) {
    const Ref<Camera> camera = PlacementManager::Instance().Cam();
    // The orthographic size is half the view's height: 5 gives a height of 10, and on a 2000 by
    // 1000 screen with a margin of 1 the result is 18 by 10. Without a camera the list keeps its
    // own height.
    const float height = camera ? 2 * camera->orthographicSize : list.VisibleArea().y;
    const float width = height * PlacementManager::ScreenWidth() / PlacementManager::ScreenHeight();
    return {width - 2 * list.elementMargin, height};
}

// ---- The dealer

void CarDealerPanel::Prepare() {
    // Reached from the page's own first frame and from the dealer; a second run would subscribe to
    // purchases twice.
    if (prepared_) return;
    prepared_ = true;
    ShowTierState(tier, IsLocked, lockedState, unlockedState);
    if (!grid) grid = Owner().Get<GridUI>();
    // The slots must be laid out before Arrange copies their positions onto the cards.
    if (grid) grid->RebuildGrid(slots);
    carPanels = Owner().GetAllInChildren<CarPanel>(Include::Inactive);
    ShowOwnedOnly(carPanels, false);
    Arrange();
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, &CarDealerPanel::HandlePurchase);
}

void CarDealerPanel::Arrange() {
    SortCards(carPanels);
    // A page without cards counts as empty too, as none_of is true for an empty range.
    IsEmpty = std::ranges::none_of(carPanels, [](const Ref<CarPanel>& card) { return IsShown(*card); });
    // Cards beyond the last slot stay where they are.
    for (size_t i = 0; i < carPanels.size() && i < slots.size(); ++i)
        if (slots[i]) carPanels[i]->Owner().SetLocalPosition(slots[i]->LocalPosition());
}

void CarDealerPanel::OnDestroy() { StoreManager::Instance().InAppPurchuaseSuccess.UnsubscribeAll(this); }

void CarDealerPanel::HandlePurchase(const std::string& item) {
    if (IsEmpty) return;
    const auto sold = std::ranges::find_if(carPanels, [&](const Ref<CarPanel>& card) {
        const IAPItemID* vehicleItem = IAPStoreData::Get().vehiclesToIAPsMap.Find(card->vehicleType);
        return vehicleItem && EnumName(*vehicleItem) == item;
    });
    // The item is for another page, or is no vehicle.
    if (sold == carPanels.end()) return;
    (*sold)->Owner().SetActive(false);
    // Closes the gap that the sold card leaves, and sets IsEmpty if it was the last.
    Arrange();
}

void CarDealerUI::OnFirstFrame() {
    carDealerPanels = Owner().GetAllInChildren<CarDealerPanel>(Include::Inactive);
    // The pages learn of a purchase before the dealer counts them.
    for (const Ref<CarDealerPanel>& panel : carDealerPanels) panel->Prepare();
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, &CarDealerUI::HandlePurchase);
    // Rebuild reads IsEmpty, which the pages have set by now.
    FitToScreen(this, slideList, [this] { Rebuild(); });
}

void CarDealerUI::OnEnable() { ShowBoughtNotice(false); }

void CarDealerUI::OnDestroy() { StoreManager::Instance().InAppPurchuaseSuccess.UnsubscribeAll(this); }

void CarDealerUI::HandlePurchase(const std::string& item) {
    Rebuild();
    for (const auto& [type, vehicleItem] : IAPStoreData::Get().vehiclesToIAPsMap) {
        if (EnumName(vehicleItem) != item) continue;
        if (boughtNoticeLabel)
            boughtNoticeLabel->SetText(
                fmt::format("{} is yours: it waits in MY CARS", VehicleUtils::GetVehicleAlias(type)));
        ShowBoughtNotice(true);
        // An earlier notice's timer would hide this one too soon: with 4 seconds and purchases at
        // 0 and 3, it would go at 4 instead of 7.
        StopRoutine(kBoughtNoticeRoutine);
        CallAfter(
            boughtNoticeSeconds, [this] { ShowBoughtNotice(false); }, kBoughtNoticeRoutine);
        return;
    }
}

void CarDealerUI::ShowBoughtNotice(bool shown) {
    if (boughtNotice) boughtNotice->SetActive(shown);
}

void CarDealerUI::Rebuild() {
    if (!slideList) return;
    std::vector<Ref<ListElement>> shown;
    for (const Ref<CarDealerPanel>& panel : carDealerPanels) {
        if (!panel) continue;
        panel->Owner().SetActive(!panel->IsEmpty);
        if (panel->IsEmpty) continue;
        if (const Ref<ListElement> element = panel->Owner().GetInParents<ListElement>()) shown.push_back(element);
    }
    // Once the list is filled here, pages only drop out, as an empty one ignores purchases and
    // stays empty; an equal count therefore means the same pages.
    if (shown.size() == slideList->elements.size()) return;
    slideList->ClearList();
    slideList->AddElementRange(shown);
}

void CarFrame::OnFirstFrame() {
    if (!button) button = Owner().Get<Button>();
    if (button) button->ButtonUp.Subscribe(this, &CarFrame::HandleButtonUp);
    const CarTier tier = VehicleUtils::GetVehicleTier(vehicleType);
    const bool unlocked = LevelUtils::IsTierUnlocked(tier);
    // A locked tier takes the colour of None, though the number below is still its own.
    const Color color = LevelUtils::GetTierColor(unlocked ? tier : CarTier::None);
    if (unlockedIcon) unlockedIcon->SetActive(unlocked);
    if (lockedIcon) lockedIcon->SetActive(!unlocked);
    for (const Ref<Sprite>& sprite : tierSprites)
        if (sprite) sprite->color = color;
    if (tierFont) {
        tierFont->outlineColor = color;
        tierFont->text = std::to_string(static_cast<int>(tier));
    }
}

void CarFrame::OnDestroy() {
    if (button) button->ButtonUp.UnsubscribeAll(this);
}

void CarFrame::HandleButtonUp(Button&) {
    const Ref<ListElement> element = Owner().GetInParents<ListElement>();
    if (element && element->slideList) element->slideList->SetCurrentElement(*element, true);
}

// ---- The garage's lists

void CarListPanel::OnFirstFrame() {
    ShowTierState(tier, IsLocked, lockedState, unlockedState);
    if (!grid) grid = Owner().Get<GridUI>();
    carPanels = Owner().GetAllInChildren<CarPanel>(Include::Inactive);
    // Here empty means that the page has no cards; owned or not makes no difference.
    IsEmpty = carPanels.empty();
    if (grid) grid->RebuildGrid(carPanels);
}

void CarListUI::OnFirstFrame() {
    panels = Owner().GetAllInChildren<CarListPanel>(Include::Inactive);
    FitToScreen(this, slideList, [this] {
        if (!slideList) return;
        slideList->ClearList();
        std::vector<Ref<ListElement>> elements;
        for (const Ref<CarListPanel>& panel : panels)
            if (const Ref<ListElement> element = panel->Owner().GetInParents<ListElement>())
                elements.push_back(element);
        slideList->AddElementRange(elements);
        slideList->ResetSliderPlacement();
        const VehicleType current = GarageConfigDataManager::Instance().Config().CurrentVehicleType();
        for (size_t i = 0; i < panels.size(); ++i) {
            // Looks the cards up afresh, so that it works whether or not the pages have had the
            // first frame that fills carPanels.
            const auto cards = panels[i]->Owner().GetAllInChildren<CarPanel>(Include::Inactive);
            if (std::ranges::any_of(cards, [&](const Ref<CarPanel>& card) { return card->vehicleType == current; })) {
                // The page's position serves as the list index, so each page needs an entry of its
                // own. If no page has the car, the list stays as ResetSliderPlacement left it.
                return slideList->SetCurrentElement(static_cast<int>(i), false);
            }
        }
    });
}

void OwnedVehiclesUI::OnFirstFrame() {
    MenuManager::Instance().MenuOpen.Subscribe(this, &OwnedVehiclesUI::HandleMenuOpen);
    window = Owner().GetInParents<MenuWindow>();
    // Must come before the loop, which dereferences each card.
    std::erase_if(vehiclePanels, [](const Ref<CarPanel>& card) { return !card; });
    for (const Ref<CarPanel>& card : vehiclePanels)
        vehicleListElements.Set(card, card->Owner().GetInParents<ListElement>());
    FitToScreen(this, slideList, [this] { Refresh(); });
}

void OwnedVehiclesUI::OnDestroy() { MenuManager::Instance().MenuOpen.UnsubscribeAll(this); }

void OwnedVehiclesUI::HandleMenuOpen(MenuWindow& opened) {
    // Other windows opening are ignored; when the list sits in no window, no opening refreshes it.
    if (window && &opened == window.Get()) Refresh();
}

// The list holds the entries of the owned cars alone, so that it ends with the last of them.
void OwnedVehiclesUI::Refresh() {
    if (!slideList) return;
    ShowOwnedOnly(vehiclePanels, true);
    SortCards(vehiclePanels);
    std::vector<Ref<ListElement>> shown;
    for (const Ref<CarPanel>& card : vehiclePanels) {
        const Ref<ListElement>* element = vehicleListElements.Find(card);
        // Goes by the card's own switch, which ShowOwnedOnly has just set; a card without an entry
        // is left out.
        if (card->Owner().IsActiveSelf() && element && *element) shown.push_back(*element);
    }
    slideList->ClearList();
    slideList->AddElementRange(shown);
}

REGISTER(CarDealerPanel, Component) { FIELDS(tier, grid, slots, lockedState, unlockedState, IsEmpty, IsLocked); }
REGISTER(CarDealerUI, Component) { FIELDS(slideList, boughtNotice, boughtNoticeLabel, boughtNoticeSeconds); }
REGISTER(CarFrame, Component) { FIELDS(vehicleType, button, unlockedIcon, lockedIcon, tierSprites, tierFont); }
REGISTER(CarListPanel, Component) { FIELDS(tier, grid, lockedState, unlockedState, IsEmpty, IsLocked); }
REGISTER(CarListUI, Component) { FIELDS(slideList); }
REGISTER(OwnedVehiclesUI, Component) { FIELDS(slideList, vehiclePanels); }

}  // namespace game
