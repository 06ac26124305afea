#include "game/garage/store/store_manager.h"

namespace game {

/// Gives the player a balance of coins once the game runs, for the plays of what coins pay for.
class StartingCoins : public Component {
public:
    int coins = 0;

private:
    void OnFirstFrame() override { StoreManager::Instance().SetCurrencyCount(coins); }
};

REGISTER(StartingCoins, Component) { FIELDS(coins); }

}  // namespace game
