#pragma once

#include "game/garage/store/iap_store_data.h"
#include "game/ui/controls/button_command.h"
#include "game/ui/widgets/label.h"
#include "platform/render/renderer.h"

// Buttons and labels that put the store on screen.

namespace game {

class AddCurrencyCommand : public ButtonCommand {
public:
    int currencyCount = 1;

protected:
    void HandlePressed(Button&) override;
};

class AddCrystalsCommand : public ButtonCommand {
public:
    int crystalsCount = 1;

protected:
    void HandlePressed(Button&) override;
};

/// Gives game items; how many comes from the remote setting of the item, once the game has started.
class AddGameItemCommand : public ButtonCommand {
public:
    GameItemID itemID = GameItemID::continue_level;
    int itemCount = 1;

protected:
    void OnCreate() override;
    void HandlePressed(Button&) override;

private:
    void ReadCount();
};

class UseGameItemCommand : public ButtonCommand {
public:
    GameItemID itemID = GameItemID::continue_level;

protected:
    void HandlePressed(Button&) override;
};

/// Buys game items for coins at the catalogue's price; nothing happens when the balance falls short.
class BuyGameItemCommand : public ButtonCommand {
public:
    GameItemID itemID = GameItemID::continue_level;
    int itemCount = 1;

protected:
    void HandlePressed(Button&) override;
};

class UseConsumableIAPCommand : public ButtonCommand {
public:
    IAPItemID itemID = IAPItemID::iap_skip_level;

protected:
    void HandlePressed(Button&) override;
};

/// Asks the platform store to restore what was bought; a restored `iap_level_all` opens every level.
class RestorePurchaseCommand : public ButtonCommand {
protected:
    void OnCreate() override;
    void HandlePressed(Button&) override;

private:
    void HandlePurchased(const std::string& item);
};

enum class OfferWallVariant { DEFAULT_WALL };

class OpenOfferWall : public ButtonCommand {
public:
    OfferWallVariant offerWallVariant = OfferWallVariant::DEFAULT_WALL;

protected:
    void HandlePressed(Button&) override;
};

/// Buys an item for real money through the platform store. Without an item it does nothing.
class PurchaseItemCommand : public ButtonCommand {
public:
    std::optional<IAPItemID> itemID;

protected:
    void HandlePressed(Button&) override;
};

/// Shows an item's coin price.
class DisplayIAPCurrencyCost : public Component {
public:
    Ref<Label> label;  ///< None: the one on this object.
    IAPItemID itemID = IAPItemID::iap_unlock_car_0;

    IAPItemID ItemID() const { return itemID; }
    void SetItemID(IAPItemID item);
    void SetLabel() { Refresh(); }
    virtual void Refresh();

protected:
    void OnCreate() override;
};

/// Shows an item's crystal price.
class DisplayIAPCrystalCost : public DisplayIAPCurrencyCost {
public:
    void Refresh() override;
};

/// Shows the platform store's price text for an item, once the store has started.
class DisplayItemPrice : public Component {
public:
    Ref<SpriteFont> font;  ///< None: the one on this object.
    IAPItemID itemID = IAPItemID::iap_currency_pack_500;

private:
    void OnCreate() override;
    void Show();
};

/// "You have collected" the saved stars "/" the stars an item needs.
class StarsCountDisplay : public Component {
public:
    IAPItemID itemID = IAPItemID::iap_level_all;
    Ref<Label> label;  ///< None: the one on this object.

private:
    void OnFirstFrame() override;
};

/// Marks the window that sells items for stars.
class StarsPurchaseMenu : public Component {};

/// Marks where local notifications are set up.
class LocalNotifications : public Component {};

/// Lets a shop button be touched only while its item is owned (`stateWithIAP`) or only while it is not, and greys it
/// while it cannot be.
class ShopButtonStateChangeWithIAP : public Component {
public:
    IAPItemID itemID = IAPItemID::iap_no_ads;
    bool stateWithIAP = false;
    std::shared_ptr<Material> materialDisabled;
    std::optional<std::vector<Ref<Renderer>>> renderers;  ///< Empty: every renderer of this object.
    bool xmlControlled = false;                           ///< The platform store's lock decides ownership.

    virtual bool StoreCheck();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Initialize();
    void SetState(bool owned);
    void HandlePurchased(const std::string& item);
};

}  // namespace game
