#pragma once

#include "platform/engine.h"

namespace game {

class DrawBounds;
class MenuWindow;

/// The groups of icon spots, each tied to one menu.
enum class IconPlacementVariant {
    CommonSceneLevelsMenu = 2,
    MenuScenePlayMenu = 3,
    GameSceneEndGameMenu = 4,
    MenuSceneGarageMenu = 5,
    GameSceneCongratulations = 6,
};

/// The shape of screen that a spot is laid out for.
enum class AdIconScreenVariant { Aspect_Any, Aspect_16x9, Aspect_4x3, Aspect_21x9 };

/// A spot in a menu's layout where one of the SDK's app icons may stand. Its `DrawBounds` gives the icon's size.
class AdvertIconPlacement : public Component {
public:
    IconPlacementVariant iconVariant = IconPlacementVariant::MenuScenePlayMenu;
    AdIconScreenVariant iconScreenVariant = AdIconScreenVariant::Aspect_Any;
    int priority = 0;  ///< Lower ones are offered first.

    int PositionX = 0, PositionY = 0;  ///< Screen pixels where it was last offered.

    Ref<game::DrawBounds> DrawBounds();
    Bounds GetBounds();

private:
    void OnFirstFrame() override;
    void OnDestroy() override;

    Ref<game::DrawBounds> drawBounds;
};

/// Offers the SDK the icon spots of the menus that are open, and withdraws them when their menu closes, while a window
/// that must not be covered is open, while a purchase runs, while the rate offer is up and at every scene load.
class AdvertIconManager : public Referable {
public:
    struct MenuVariantData {
        std::string menuName;
        IconPlacementVariant variant;
        std::optional<std::string> sceneName;  ///< None: any scene.
    };

    static AdvertIconManager& Instance();
    /// Follows the windows and the scene loads from now on. Once, after the SDK is ready.
    void InitIcons();

    static bool IconsAvailable();
    static bool ScreenVariantMatch(AdIconScreenVariant variant);

    void RegisterClient(AdvertIconPlacement& placement);
    void RemoveClient(AdvertIconPlacement& placement);
    void ShowIcons(IconPlacementVariant variant);
    void HideIcons(IconPlacementVariant variant, float hideTime);
    void ShowIcon(AdvertIconPlacement& placement);
    void HideIcon(AdvertIconPlacement& placement, float hideTime);
    void HideAllIcons(float hideTime);
    static int CalculateIconScreenSize(AdvertIconPlacement& placement);
    int GetVariantIconCount(IconPlacementVariant variant) const;
    bool HasIconVarian(IconPlacementVariant variant) const { return iconPlacements.contains(variant); }

    int HidePopupCounter() const { return hidePopupCounter; }

    AdvertIconManager();

private:
    void HandleMenuOpened(MenuWindow& window);
    void HandleMenuOpen(MenuWindow& window);
    void HandleMenuClose(MenuWindow& window);
    void HandleMenuClosed(MenuWindow& window);
    void HandleLoadSceneStarted(const std::string& sceneName);
    void TryHideIconsOnOpenPopup();
    void TryShowIconsOnClosePopup();
    void InAppPurchuaseStarted();
    void InAppPurchuaseEnded();
    Routine ShowAfterPurchase();
    bool IsHidingMenuOpen() const;
    std::vector<IconPlacementVariant> OpenGroups() const;
    bool Matches(const MenuVariantData& row, const MenuWindow& window) const;

    std::map<IconPlacementVariant, std::vector<Ref<AdvertIconPlacement>>> iconPlacements;
    std::map<IconPlacementVariant, bool> variantState;
    int hidePopupCounter = 0;
    bool hidenByStore = false;
    std::vector<std::string> hideIconsMenus;
    std::vector<MenuVariantData> menuVariants;
    bool initialized_ = false;
};

}  // namespace game
