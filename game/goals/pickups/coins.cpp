#include "game/goals/pickups/coins.h"

#include "game/garage/store/money.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/game_manager.h"
#include "game/ui/widgets/counters.h"

namespace game {

void PersistentCoin::OnFirstFrame() {
    PersistentPickup::OnFirstFrame();
    PickupCoinManager::Instance().RegisterClient(*this);
}

void PersistentCoin::OnDestroy() {
    PersistentPickup::OnDestroy();
    PickupCoinManager::Instance().RemoveClient(*this);
}

void PersistentCoin::OnPickedUp() {
    CollectedEvent.Raise(*this);
    PersistentPickup::OnPickedUp();
}

PickupCoinManager& PickupCoinManager::Instance() {
    static RunLocal<PickupCoinManager> instance;
    return *instance;
}

PickupCoinManager::PickupCoinManager() {
    if (GameManager::Instance()) FollowSession();
    GameManager::InstanceInit->Subscribe(this, &PickupCoinManager::FollowSession);
    MenuManager::Instance().MenuOpened.Subscribe(this, [this](MenuWindow& window) {
        if (window.Owner().Name() == "PauseMenu") PayIn();
    });
}

void PickupCoinManager::FollowSession() {
    GameManager& session = *GameManager::Instance();
    session.GameFinished.SubscribeUnique(this, &PickupCoinManager::PayIn);
    for (Event<>* event : {&session.LevelLoaded, &session.GameRestart}) {
        event->SubscribeUnique(this, &PickupCoinManager::BeginRun);
    }
}

void PickupCoinManager::RegisterClient(ICoin& coin) {
    coins_.emplace_back(coin);
    coin.CollectedEvent.Subscribe(this, &PickupCoinManager::HandleCollected);
}

void PickupCoinManager::RemoveClient(ICoin& coin) {
    std::erase(coins_, &coin);
    coin.CollectedEvent.Unsubscribe(this, &PickupCoinManager::HandleCollected);
}

void PickupCoinManager::HandleCollected(ICoin& coin) {
    collected_ += coin.Value();
    runCollected_ += coin.Value();
    CoinCountChangedEvent.Raise();
}

void PickupCoinManager::PayIn() {
    StoreManager& store = StoreManager::Instance();
    if (collected_ > 0) store.SetCurrencyCount(AddMoney(store.CurrencyCount(), collected_));
    lastStoreCointCount = store.CurrencyCount();
    collected_ = 0;
    CoinCountChangedEvent.Raise();
}

void PickupCoinManager::BeginRun() {
    // Cleared first, so that the counter hears of the new run from the payment's event.
    runCollected_ = 0;
    PayIn();
}

void CollectedCoinsDisplay::OnFirstFrame() {
    if (!displayCount) displayCount = Owner().GetInChildren<DisplayItemCount>();
    // That event also comes at every level load.
    PickupCoinManager::Instance().CoinCountChangedEvent.Subscribe(this, &CollectedCoinsDisplay::Refresh);
    Refresh();
}

void CollectedCoinsDisplay::Refresh() {
    // A pause pays the coins in on the way, and the run keeps them: the counter goes on from there, as the end screen
    // counts them, and starts again only with a new run.
    displayCount->SetCount(PickupCoinManager::Instance().RunCollectedCoinsCount());
}

REGISTER(PersistentCoin, PersistentPickup) { FIELDS(value); }
REGISTER(CollectedCoinsDisplay, Component) { FIELDS(displayCount); }

}  // namespace game
