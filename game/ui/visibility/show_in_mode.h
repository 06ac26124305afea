#pragma once

#include "game/foundation/settings/game_types.h"
#include "platform/engine.h"

namespace game {

class ObserverCollider;

/// One promoted app: the touchable object that advertises it, and the mode whose app it is.
struct ModeObject {
    GameMode mode = static_cast<GameMode>(-1);  ///< -1: the app of no mode.
    Ref<ObserverCollider> collider;             ///< Its object is what shows and hides.
    std::string appID;                          ///< The app's identifier in the store.
};

/// The game scene's banner for the maker's other apps. At the end of a game the ad policy may ask it to show the app of
/// the chosen mode, or, when that one is installed, one of those that are not. A touch opens that app's store page.
class ShowInMode : public Component {
public:
    std::vector<ModeObject> objects = DefaultObjects();
    bool isShowing = false;                   ///< From a show until the next level load.
    std::optional<ModeObject> currentObject;  ///< What the last show chose.

    /// The one of the loaded scenes, or none. It is never made.
    static Ref<ShowInMode> Instance();
    /// Shows one app, and leaves an app shown before as it is.
    void ShowElement();

private:
    static std::vector<ModeObject> DefaultObjects();

    void OnCreate() override;
    void OnDestroy() override;
    void HideAll();
    static void Open(const std::string& appID);

    static RunLocal<Ref<ShowInMode>> instance_;
};

}  // namespace game
