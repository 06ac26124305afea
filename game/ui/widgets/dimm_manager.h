#pragma once

#include "game/ui/widgets/dimmer.h"

namespace game {

class MenuWindow;

/// The veils, each at its own depth.
enum class DimmLayer { Background, Popup, Everything, TotalBlack, PopupCurrency };

struct DimmedMenu {
    std::string menuName;
    DimmLayer dimmerLayer = DimmLayer::Background;
};

struct DimmerSetup {
    DimmLayer dimmLayer = DimmLayer::Background;
    Ref<Dimmer> dimmer;
};

/// Dims the screen behind the windows of its table while they are open, and a layer on demand. A change of scene clears
/// every veil and every touch block.
class DimmManager : public Component {
public:
    std::vector<DimmedMenu> dimmMenus;
    std::vector<DimmerSetup> dimmers;
    bool isBlockingTouches = false;  ///< Whether the manager holds its touch block.
    int blockedTouches = 0;          ///< The blocking dims in force.

    /// One of the dimmers has completed a fade.
    Event<> DimmerEnabled, DimmerDisabled;

    /// The manager of the loaded scenes; absent when there is none.
    static Ref<DimmManager> Instance();

    /// Touches are blocked from the first blocking enable to the last blocking disable, whatever the layers.
    void EnableDimm(bool blockTouches, DimmLayer dimmLayer);
    void DisableDimm(bool blockTouches, DimmLayer dimmLayer);

private:
    void OnCreate() override;
    void OnDestroy() override;

    void HandleMenuOpen(MenuWindow& window);
    void HandleMenuClose(MenuWindow& window);
    void HandleLoadSceneStarted();

    std::optional<DimmLayer> LayerOf(const MenuWindow& window) const;
    Ref<Dimmer> DimmerOf(DimmLayer layer) const;
};

/// Dims everything while the SDK asks the player to rate the game.
class DimmRateMe : public Component {
private:
    void OnCreate() override;
};

}  // namespace game
