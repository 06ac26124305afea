#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/garage/cards/car_panel.h"
#include "game/ui/lists/grid.h"
#include "game/ui/lists/slide_list.h"

namespace game {

class MenuWindow;

/// One tier's page of the car dealer: the cards of the tier's vehicles that are still for sale, packed onto its slots.
class CarDealerPanel : public Component {
public:
    CarTier tier = CarTier::None;
    Ref<GridUI> grid;  ///< Lays out `slots`; none: the one on this object.
    std::vector<Ref<Object>> slots;
    std::vector<Ref<Object>> lockedState, unlockedState;
    std::vector<Ref<CarPanel>> carPanels;  ///< Found below it.
    bool IsEmpty = false;                  ///< Every vehicle of the tier is bought.
    bool IsLocked = false;

    /// Takes the page's state from the store. Runs once, on the first frame or earlier when the dealer asks.
    void Prepare();
    /// Shown cards first; card i goes to slot i.
    void Arrange();

private:
    void OnFirstFrame() override { Prepare(); }
    void OnDestroy() override;
    void HandlePurchase(const std::string& item);

    bool prepared_ = false;
};

/// The car dealer: a page for each tier that has something left to sell. A car that is bought leaves it, and a notice
/// says for a while that it is the player's now.
class CarDealerUI : public Component {
public:
    Ref<SlideList> slideList;
    std::vector<Ref<CarDealerPanel>> carDealerPanels;  ///< Found below it.
    Ref<Object> boughtNotice;
    Ref<Label> boughtNoticeLabel;
    float boughtNoticeSeconds = 4;  ///< Of game time.

    /// Hides the empty pages, and fills the list afresh when the pages shown have changed.
    void Rebuild();

private:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDestroy() override;
    void HandlePurchase(const std::string& item);
    void ShowBoughtNotice(bool shown);
};

/// An entry of a vehicle list, which shows its vehicle's tier and whether that is open, and comes to the middle when
/// it is tapped.
class CarFrame : public Component {
public:
    VehicleType vehicleType = VehicleType::Car0;
    Ref<Button> button;
    Ref<Object> unlockedIcon, lockedIcon;
    std::vector<Ref<Sprite>> tierSprites;
    Ref<SpriteFont> tierFont;

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleButtonUp(Button&);
};

/// One tier's page of the garage's car list, with the cards of all its vehicles.
class CarListPanel : public Component {
public:
    CarTier tier = CarTier::None;
    Ref<GridUI> grid;  ///< Lays out the cards; none: the one on this object.
    std::vector<Ref<Object>> lockedState, unlockedState;
    std::vector<Ref<CarPanel>> carPanels;  ///< Found below it.
    bool IsEmpty = false;
    bool IsLocked = false;

private:
    void OnFirstFrame() override;
};

/// The garage's car list, a page a tier, opened at the tier of the current vehicle.
class CarListUI : public Component {
public:
    Ref<SlideList> slideList;
    std::vector<Ref<CarListPanel>> panels;  ///< Found below it.

private:
    void OnFirstFrame() override;
};

/// The list of the vehicles that the player owns, brought up to date each time its window opens.
class OwnedVehiclesUI : public Component {
public:
    Ref<SlideList> slideList;
    std::vector<Ref<CarPanel>> vehiclePanels;
    OrderedMap<Ref<CarPanel>, Ref<ListElement>> vehicleListElements;  ///< The entry that each card sits in.
    Ref<MenuWindow> window;                                           ///< The one that it is in.

    /// Lists the cards of the owned vehicles, in order.
    void Refresh();

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void HandleMenuOpen(MenuWindow& opened);
};

/// The size of the screen in the GUI's units, less a margin on each side; the lists of vehicle pages fill it.
Vector2 ScreenAreaForList(const SlideList& list);

}  // namespace game
