#pragma once

#include "game/goals/pickups/pickup.h"

namespace game {

class DisplayItemCount;

/// Something that is worth coins. The class that implements it is a component.
class ICoin {
public:
    virtual ~ICoin() = default;

    Event<ICoin&> CollectedEvent;

    virtual int Value() const = 0;
};

/// A coin that is paid once, ever.
class PersistentCoin : public PersistentPickup, public ICoin {
public:
    int value = 1;

    int Value() const override { return value; }

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnPickedUp() override;
};

/// Counts the coins of this play, and pays them into the store at the next pause, finish, restart or load.
class PickupCoinManager : public Referable {
public:
    Event<> CoinCountChangedEvent;

    static PickupCoinManager& Instance();
    PickupCoinManager();

    /// Not yet paid in.
    int CurrentlyCollectedCoinsCount() const { return collected_; }
    /// The store's coin balance after the last payment.
    int lastStoreCointCount = 0;
    /// Picked up since the run began, paid in or not: what a run keeps whether it is won or lost.
    int RunCollectedCoinsCount() const { return runCollected_; }
    const std::vector<Ref<ICoin>>& Coins() const { return coins_; }
    void RegisterClient(ICoin& coin);
    void RemoveClient(ICoin& coin);

private:
    void FollowSession();
    void HandleCollected(ICoin& coin);
    void PayIn();
    void BeginRun();

    std::vector<Ref<ICoin>> coins_;
    int collected_ = 0;
    int runCollected_ = 0;
};

/// Shows the coins picked up in this run, paid in or not.
class CollectedCoinsDisplay : public Component {
public:
    Ref<DisplayItemCount> displayCount;  ///< None: the first on this object or below it.

private:
    void OnFirstFrame() override;
    void Refresh();
};

}  // namespace game
