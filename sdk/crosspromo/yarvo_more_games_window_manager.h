#pragma once

// The maker's other apps in a window of the SDK's own: a grid of entries under a rotating banner strip, over a dimmed
// screen. A tap starts an installed app or opens the store page of one that is not.

#include "sdk/crosspromo/qx_interactive_icon.h"

namespace platform {
class Sprite;
class SpriteFont;
}  // namespace platform

namespace sdk {

class ObserverColliderQXGUI;
class ObserverTouchQXGUI;
class YarvoMoreGamesWindowManager;

/// A control of the window that stands for an app.
class AppButton : public Component {
public:
    Ref<ObserverColliderQXGUI> collider;
    Ref<Object> highlight;  ///< Shown while the pad's focus is on it.

    virtual std::string appId() const { return ""; }
    bool isInstalled() const;
    /// Starts the app, or opens its store page.
    virtual void OnPointerClick();
    /// The pad's first action while it has the focus: the same as a tap.
    virtual void OnSubmit() { OnPointerClick(); }
    /// The pad's focus came or went.
    virtual void OnSelect();
    virtual void OnDeselect();

protected:
    void OnCreate() override;
    /// A press that moves; the base does nothing with the move.
    virtual void OnDrag(float /*worldDistance*/) {}

private:
    void OnTouchDown(ObserverTouchQXGUI&);
    void OnMoving(ObserverTouchQXGUI&);
    void OnTouchUp(ObserverTouchQXGUI&);

    float dragged_ = 0;  ///< How far the press has moved, in world units; a press that moved far is no tap.
};

/// One entry of the list: icon, title, stars and whether the app is installed.
class AppIcon : public AppButton {
public:
    Ref<Sprite> icon;
    Ref<SpriteFont> appName;
    Ref<Object> HasApp, DontHaveApp, appFrame;
    Ref<YarvoMoreGamesWindowManager> window;

    std::string appId() const override { return AppId; }
    /// Tells the ad tracker which app has the focus.
    void OnSelect() override;
    void SetAndLoad(const QXMGAppInfo& app);
    void SetMarks();
    const std::string& Tag() const { return tag_; }

private:
    void OnDrag(float worldDistance) override;
    void OnDestroy() override;
    void setStars(float rating);
    void OnLoaded(const std::string& tag, const TexturePtr& texture);
    void OnFailed(const std::string& tag);
    void StopListening();

    std::string AppId;
    std::string tag_;
};

class AppBanner;

class YarvoMoreGamesWindowManager : public Component {
public:
    static constexpr float iconLoadDelay = 0.01f;
    static constexpr int kColumns = 3;
    /// GUI pixels to a unit of the window.
    static constexpr float kCanvasScale = 10;
    static constexpr float titleAndMarginHeight = 220;
    static constexpr float minScrollViewHeight = 200;

    /// The height the scroll view asks of its parent, in GUI pixels.
    struct LayoutElement {
        float preferredHeight = 0;
    };

    Ref<Object> YMMoreGamecCanvas;
    Ref<Object> ScrollView;
    Ref<Object> MoreGamesListTransform;
    Ref<Sprite> Dimmer;
    Ref<ObserverColliderQXGUI> exitButton;
    Ref<AppBanner> banner;
    LayoutElement ScrollViewLayout;
    Vector2 entrySpacing{360, 300};  ///< Between the centres of two entries, in the list's units.

    bool isLandscape = true;
    bool isKorvane = true;  ///< Chooses the list's height rule.
    int loadedIcons = 0;
    int appsToLoad = 0;
    int iconsFailedToLoad = 0;

    Event<> MoreGamesOpened, MoreGamesFailed, MoreGamesClosed;

    /// The window, made from its template on first use.
    static Ref<YarvoMoreGamesWindowManager> Instance();
    /// The window is open over the game. The testers' overlays stand back for it.
    static bool IsShown() {
        const Ref<YarvoMoreGamesWindowManager> window = Instance();
        return window && window->IsOpen();
    }

    void Initialize(Ref<Object> parent);
    void ShowMoreGames();
    void Exit();
    int CountMoreGamesAppsToShow();
    bool IsOpen() const { return isOpen_; }
    int EntryCount() const { return static_cast<int>(appIconsCreated.size()); }

    /// Sizes the scroll view for the rows asked for, by the screen's shape.
    void UpdateAppWindowHeight();
    /// Scrolls the list so that the entry comes into view.
    void UpdateContentPanel(AppIcon& entry);
    /// How far the list is scrolled up, in GUI pixels; 0 at its top.
    float ListScroll() const { return listScroll_; }
    /// Scrolls by some GUI pixels, within the list's rows.
    void ScrollListBy(float distance);

    /// The control that has the pad's focus, null while none has.
    Ref<AppButton> Selected() const;

    void AppIconLoaded(AppIcon& entry);
    void AppIconFailed(AppIcon& entry);

    /// The apps that the list shows, in order, with the remote settings applied.
    static std::vector<QXMGAppInfo> FilterApps();
    static std::vector<QXMGAppInfo> FilterBanners();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused);
    void LoadApps();
    Routine ShowRoutine();
    Routine CreateEntries(std::vector<QXMGAppInfo> apps);
    Routine RecheckInstalls();
    void Opened();
    void Failed();
    void RemoveEntries();
    void OnExitTouched(ObserverTouchQXGUI&);
    Routine FocusRoutine(float target);
    /// Moves the pad's focus one step through the banner strip above the grid of entries.
    void MoveSelection(Vector2 direction);
    void Select(int index);
    void Navigate();
    /// Keeps the entries within the scroll view's rectangle.
    void ClipList();
    void ClipEntry(Object& entry);
    void SetListScroll(float scroll);
    float ListHeight() const;

    std::vector<Ref<AppIcon>> appIconsCreated;
    /// The apps whose entry got its icon, and so shows.
    std::set<std::string> appIconsReadyToActivate;
    /// The banner strip is 0, the entries follow; -1 while nothing has the focus.
    int selected_ = -1;
    Vector2 padDirection_;
    bool isOpen_ = false;
    bool opening_ = false;
    float listScroll_ = 0;
    Vector3 listTop_;  ///< The list content's place when it is at its top.
};

}  // namespace sdk
