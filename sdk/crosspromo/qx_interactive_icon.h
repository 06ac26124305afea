#pragma once

// One interactive icon: an app's picture that grows in at a place, opens the store when tapped and shrinks away. And
// the more-games lists that the same icon list fills.

#include "sdk/facade/quorix_types.h"

namespace sdk {

class QXInteractiveIconsManager;
class ObserverColliderQXGUI;
class ObserverTouchQXGUI;
class ObjectAnimationQXGUI;

/// A place on the screen, in pixels from the bottom left.
struct QXInteractiveIconPlace {
    int x = 0, y = 0;
    int iconSize = -1;  ///< Below 1: the default size.

    int GetId() const { return x + y * 10000; }
    Vector3 ToVector3() const { return {static_cast<float>(x), static_cast<float>(y), 0}; }
};

class IInteractiveIcon {
public:
    virtual ~IInteractiveIcon() = default;

    Event<Object* /*icon object*/, int /*id*/> ShowIconFailEvent;
    Event<int> IconClikedEvent;
    Event<Object*, int> IconHideEvent;
    Event<int> IconShowEvent;

    virtual bool IsSceneIcon() const = 0;
    virtual const std::string& Appid() const = 0;
    virtual int X() const = 0;
    virtual int Y() const = 0;
    virtual int Id() const = 0;
    /// Answers false only when it has nowhere to show; a picture that cannot load is reported by its event.
    virtual bool Show(const std::string& appId) = 0;
    virtual void Hide(float timeToHide) = 0;
    virtual void RepositionIcon(Vector2 oldScreenResolution) = 0;
    virtual bool IconObjectExists() const = 0;
    virtual std::string GetCreative() const = 0;
};

class QXInteractiveIcon : public IInteractiveIcon, public Referable {
public:
    static constexpr float kAnimationSeconds = 0.35f;
    static constexpr float kDefaultIconPixels = 128;

    QXInteractiveIcon(QXInteractiveIconPlace place, QXInteractiveIconsManager& manager);
    QXInteractiveIcon(int sceneIconId, QXInteractiveIconsManager& manager);
    ~QXInteractiveIcon() override;

    bool IsSceneIcon() const override { return isSceneIcon; }
    const std::string& Appid() const override { return appid; }
    int X() const override { return place.x; }
    int Y() const override { return place.y; }
    int Id() const override { return isSceneIcon ? id : place.GetId(); }
    bool Show(const std::string& appId) override;
    void Hide(float timeToHide) override;
    void RepositionIcon(Vector2 oldScreenResolution) override;
    bool IconObjectExists() const override { return static_cast<bool>(interactiveIconObj); }
    std::string GetCreative() const override;

    void Clicked();
    std::string GetAlternative(const std::string& appId);
    Ref<Object> IconObject() const { return interactiveIconObj; }

private:
    std::string TextureKey() const { return "QXII_" + appid + variant_; }
    void OnTextureLoaded(const std::string& key, const TexturePtr& texture);
    void OnTextureFailed(const std::string& key);
    void StopListening();
    bool ShowInteractiveIcon(const TexturePtr& texture);
    void SetTextureScale();
    Vector3 CalculateLocalCameraPosition() const;
    void Finish();
    void OnHideAnimationFinished(ObjectAnimationQXGUI& animation);

    bool isSceneIcon = false;
    Ref<Object> interactiveIconObj;
    Ref<Object> iconTextureObj;
    QXInteractiveIconsManager* manager;
    QXInteractiveIconPlace place;
    bool loadingTexture = false;
    /// The cache gave this icon a use of its texture, which it must give back.
    bool holdsTexture_ = false;
    std::string appid;
    int alternative = -1;
    std::string variant_;
    int id = -1;
    bool iconShowed = false;
};

/// On every icon object: passes taps on its picture to the icon that uses it.
class QXInteractiveIconController : public Component {
public:
    static constexpr float SCALE_TO_VALUE = 0.9f;

    Ref<ObserverColliderQXGUI> colliderQXGUI;
    Ref<QXInteractiveIcon> icon;
    bool BlockIcon = false;

    /// Presses the icon down to a scale; -1 while it is blocked, else the tween.
    int MouseDown(Vector3 targetScale);
    /// Lets it back up to a scale; the tween.
    int MouseExit(Vector3 targetScale);
    /// A click, whatever blocks the icon's own touches.
    void MouseUpAsButton();

private:
    void OnCreate() override;
    void OnTouchDown(ObserverTouchQXGUI&);
    void OnTouchUp(ObserverTouchQXGUI&);
    void OnTouchCancel(ObserverTouchQXGUI&);
    void OnTweenStopped(int tween);
    Routine ClickAtEndOfFrame();
    /// A scene icon's button presses and clicks it itself.
    bool SceneButtonTakesTouches() const;

    int scaleDownId = -1, scaleUpId = -1;

public:
    int ScaleDownTween() const { return scaleDownId; }
    int ScaleUpTween() const { return scaleUpId; }
};

/// On the collider child of an icon placed in a scene: presses and releases the icon under the pointer, which the
/// screen's own touch observer does not see.
class QXSceneInteractiveIconButton : public Component {
public:
    enum class PushStatus { ButtonReleased = 0, ButtonPushed = 1, ButtonPushedOverIcon = 2 };

    bool iconEnabled = true;
    PushStatus pushStatus = PushStatus::ButtonReleased;
    bool initialized = false;
    Ref<QXInteractiveIconController> controller;
    Ref<ObjectAnimationQXGUI> animationObject;
    Vector3 originalScaleTo{1, 1, 1};
    int lastAnimationId = -1;

    void Pressed();
    void Released();
    /// The pointer left the collider, or came back over it.
    void PointerExit();
    void PointerEnter();
    void ReleasedOverButton();

private:
    void OnCreate() override;
    void Initialize();
    void Push();
    void Release();
    void OnTouchDown(ObserverTouchQXGUI&) { Pressed(); }
    void OnTouchUp(ObserverTouchQXGUI&) { ReleasedOverButton(); }
    void OnTouchCancel(ObserverTouchQXGUI&) { Released(); }
};

struct QXMGAppInfo {
    QXMGAppInfo(std::string appId, int priority, std::string title, std::string text, float rating,
                std::string_view prefix)
        : appId(std::move(appId)),
          iconInResources(std::string(prefix) + this->appId),
          priority(priority),
          title(std::move(title)),
          text(std::move(text)),
          rating(rating) {}

    std::string appId;
    std::string iconInResources;  ///< Its picture's tag in the picture cache.
    int priority;
    std::string title, text;
    float rating;

    void SetPriority(int value) { priority = value; }
};

struct QXMGAppList {
    static constexpr std::string_view II_PREFIX = "QXII_";
    static constexpr std::string_view IB_PREFIX = "QXMGB_";

    static inline RunLocal<std::vector<QXMGAppInfo>> mgAppList;
    static inline RunLocal<std::vector<QXMGAppInfo>> mgBannerList;
    /// Raised when a downloaded icon list has filled the lists anew.
    static inline StaticEvent<> ListsChanged;

    static void ClearMGAppList() {
        mgAppList->clear();
        mgBannerList->clear();
    }
    static void AddMGBanner(const std::string& appId, int priority, float rating) {
        mgBannerList->emplace_back(appId, priority, "", "", rating, IB_PREFIX);
    }
    static void AddMGApp(const std::string& appId, int priority, const std::string& title, const std::string& text,
                         float rating) {
        mgAppList->emplace_back(appId, priority, title, text, rating, II_PREFIX);
    }
};

}  // namespace sdk
