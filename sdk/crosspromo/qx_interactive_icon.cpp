/*
 * Takes one icon from the request for an app to a picture on screen and back to an empty object.
 * `Show` finds the object, picks a picture variant and asks the resource cache; the answer ends in
 * `IconShowEvent` or `ShowIconFailEvent`. `Hide` runs through `Finish`, which gives the texture
 * back and raises `IconHideEvent`, on which the manager may reuse the same icon at once, so all
 * state must be settled first. The controller turns touches into a press tween and a delayed
 * click. For an icon placed in a scene, the button drives that controller and the controller's own
 * touch handlers stand back.
 */
#include "sdk/crosspromo/qx_interactive_icon.h"

#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/sprites/sprite.h"
#include "sdk/crosspromo/qx_camera_controler.h"
#include "sdk/crosspromo/qx_interactive_icons_manager.h"
#include "sdk/crosspromo/qx_new_resource_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/gui/anim_master.h"
#include "sdk/gui/object_animation_qxgui.h"
#include "sdk/gui/observer_collider_qxgui.h"

namespace sdk {

namespace {

constexpr float kLargeScreen = 1500;
constexpr float kInFrontOfCamera = 6;

void Debug(std::string_view text) {
    if (KVLogger::DEBUG()) KVLogger::Info(text);
}

}  // namespace

// A screen icon has no stored id: `Id()` is worked out from the place, so moving the place changes
// the id.
QXInteractiveIcon::QXInteractiveIcon(QXInteractiveIconPlace place, QXInteractiveIconsManager& manager)
    : manager(&manager), place(place) {}

// The place keeps its defaults, so a scene icon reports 0, 0 as its position and has no icon size.
QXInteractiveIcon::QXInteractiveIcon(int sceneIconId, QXInteractiveIconsManager& manager)
    : isSceneIcon(true), manager(&manager), id(sceneIconId) {}

// The cache's events are static and outlive the icon, so an icon destroyed while loading must not
// stay subscribed.
QXInteractiveIcon::~QXInteractiveIcon() { StopListening(); }

// Draws a variant once and then repeats it until `alternative` is reset. The value `count` stands
// for the plain picture: with two alternatives, 0 gives "_0", 1 gives "_1" and 2 gives an empty
// suffix. Without alternatives nothing is drawn and the value stays -1.
std::string QXInteractiveIcon::GetAlternative(const std::string& appId) {
    const int count = manager->GetAlternativesCount(appId);
    if (alternative == -1) {
        if (count < 1) return "";
        alternative = Random::Range(0, count + 1);
    }
    return alternative == count ? "" : "_" + std::to_string(alternative);
}

// Numbers the variants from 1 for tracking: the plain picture is "1", alternative 0 is "2",
// alternative 1 is "3".
std::string QXInteractiveIcon::GetCreative() const {
    const int count = manager->GetAlternativesCount(appid);
    return alternative == -1 || alternative == count ? "1" : std::to_string(alternative + 2);
}

bool QXInteractiveIcon::Show(const std::string& appId) {
    appid = appId;
    if (isSceneIcon) {
        interactiveIconObj = manager->GetSceneInteractiveIcon(id);
        if (!interactiveIconObj) {
            if (KVLogger::DEBUG()) Log::Warning("Interactive icon with ID: {} not found on scene", id);
            return false;
        }
    } else {
        interactiveIconObj = manager->GetInteractiveIconObject(Id());
    }
    if (!interactiveIconObj) return false;
    // The picture sits on the first child. Without a child the load still runs, and the show then
    // fails in `ShowInteractiveIcon`.
    iconTextureObj = interactiveIconObj->ChildCount() > 0 ? Ref<Object>(&interactiveIconObj->Child(0)) : nullptr;
    if (const Ref<QXInteractiveIconController> controller = interactiveIconObj->Get<QXInteractiveIconController>()) {
        // Objects are pooled, so the controller may still point at an earlier icon and still be
        // blocked by the click that closed it.
        controller->icon = Ref<QXInteractiveIcon>(this);
        controller->BlockIcon = false;
    }
    // Forgets the last draw so that each show picks anew. The suffix is then kept in `variant_`,
    // because the load, the answer and the release must all use the same key.
    alternative = -1;
    variant_ = GetAlternative(appId);
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    if (!cache->IsReourceExist(TextureKey())) {
        // Still answers true: the place existed, and the failure has already been handled by the
        // event's listeners when this returns.
        ShowIconFailEvent.Raise(interactiveIconObj.Get(), Id());
        return true;
    }
    loadingTexture = true;
    // Subscribed before asking: the answer can come inside the request.
    QXNewResourceManager::ResourceLoadedEvent->Subscribe(this, &QXInteractiveIcon::OnTextureLoaded);
    QXNewResourceManager::FailToLoadResourceEvent->Subscribe(this, &QXInteractiveIcon::OnTextureFailed);
    cache->LoadResource(TextureKey(), false);
    return true;
}

void QXInteractiveIcon::StopListening() {
    QXNewResourceManager::ResourceLoadedEvent->Unsubscribe(this, &QXInteractiveIcon::OnTextureLoaded);
    QXNewResourceManager::FailToLoadResourceEvent->Unsubscribe(this, &QXInteractiveIcon::OnTextureFailed);
}

void QXInteractiveIcon::OnTextureLoaded(const std::string& key, const TexturePtr& texture) {
    // The event reports every texture the cache loads, for all icons, so answers to other keys and
    // late answers after a hide are passed over.
    if (!loadingTexture || key != TextureKey()) return;
    Debug("QXInteractiveIcon : SUCCESS Icon TextureLoaded: " + key + " appid = " + appid);
    loadingTexture = false;
    // Set before the show, because `IconShowEvent` is raised inside it and a listener that hides
    // the icon needs `Finish` to see the held use.
    holdsTexture_ = true;
    StopListening();
    if (ShowInteractiveIcon(texture)) return;
    // No hide follows a failed show, so the use is given back here and the flag cleared to keep
    // `Finish` from giving it back again.
    holdsTexture_ = false;
    QXNewResourceManager::Instance()->ReleaseResource(key);
    ShowIconFailEvent.Raise(interactiveIconObj.Get(), Id());
}

void QXInteractiveIcon::OnTextureFailed(const std::string& key) {
    if (!loadingTexture || key != TextureKey()) return;
    Debug("QXInteractiveIcon FAILFAIL XXX Icon TextureLoad: " + key);
    loadingTexture = false;
    StopListening();
    ShowIconFailEvent.Raise(interactiveIconObj.Get(), Id());
}

bool QXInteractiveIcon::ShowInteractiveIcon(const TexturePtr& texture) {
    if (!interactiveIconObj || !iconTextureObj) {
        KVLogger::Warning(
            fmt::format("QXInteractiveIcon : ShowInteractiveIcon FAIL: {}. Icon object doesn't exist!", Id()));
        return false;
    }
    if (!texture) {
        KVLogger::Warning(fmt::format("QXInteractiveIcon : ShowInteractiveIcon FAIL: {}. Texture is null!", Id()));
        return false;
    }
    if (const Ref<Sprite> picture = iconTextureObj->Get<Sprite>()) picture->picture = Picture::Of(texture);
    SetTextureScale();
    iconShowed = true;
    if (!isSceneIcon) {
        // Enabled once per show of a screen icon; `Finish` makes the matching disable, guarded by
        // `iconShowed`.
        QXCameraControler::EnableYarvoCamera();
        if (const Ref<Camera> camera = manager->QXCamera()) {
            interactiveIconObj->SetParent(Ref<Object>(&camera->Owner()), Keep::LocalPose);
            interactiveIconObj->SetPosition(CalculateLocalCameraPosition());
        }
    }
    interactiveIconObj->SetLocalScale({0, 0, 1});
    interactiveIconObj->SetActive(true);
    // The object's own animation grows it to the scale that its template gives it.
    if (const Ref<ObjectAnimationQXGUI> animation = interactiveIconObj->Get<ObjectAnimationQXGUI>()) {
        animation->animationTime = kAnimationSeconds;
        animation->Play();
    } else {
        interactiveIconObj->SetLocalScale({1, 1, 1});
    }
    // Raised last, when the object is active and placed, so listeners see a finished show.
    IconShowEvent.Raise(Id());
    return true;
}

void QXInteractiveIcon::SetTextureScale() {
    if (!iconTextureObj) return;
    float scale = 1;
    // An explicit size wins over the screen: 64 gives 0.5 and 256 gives 2. Without one, a screen
    // icon doubles when either side exceeds 1500, and a scene icon stays at 1.
    if (place.iconSize >= 1) {
        scale = place.iconSize / kDefaultIconPixels;
    } else if (!isSceneIcon && (Screen::Width() > kLargeScreen || Screen::Height() > kLargeScreen)) {
        scale = 2;
    }
    iconTextureObj->SetLocalScale({scale, scale, scale});
}

Vector3 QXInteractiveIcon::CalculateLocalCameraPosition() const {
    const Ref<Camera> camera = manager->QXCamera();
    // With no camera the raw pixel position is used, and the depth offset is added in both cases.
    Vector3 point = camera ? camera->ScreenToWorldPoint(place.ToVector3()) : place.ToVector3();
    point.z += kInFrontOfCamera;
    return point;
}

// Moves the place in proportion to the screen: x = 200 on a width of 1000 becomes 300 on 1500,
// with fractions cut off. `old` must have no zero side, as both are divisors. The id changes with
// the place, so the manager has to file the icon again afterwards.
void QXInteractiveIcon::RepositionIcon(Vector2 old) {
    if (!interactiveIconObj) return;
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    if (width == old.x && height == old.y) return;
    place.x = static_cast<int>(static_cast<float>(place.x) * width / old.x);
    place.y = static_cast<int>(static_cast<float>(place.y) * height / old.y);
    interactiveIconObj->SetPosition(CalculateLocalCameraPosition());
    SetTextureScale();
}

void QXInteractiveIcon::Hide(float timeToHide) {
    if (!interactiveIconObj) return;
    // Cancels a pending load, so its answer is ignored. The hide still ends in `IconHideEvent`,
    // which frees the place in the manager.
    if (loadingTexture) {
        loadingTexture = false;
        Debug("QXInteractive Icon HIDE " + appid + "=appid");
        StopListening();
    }
    const Ref<ObjectAnimationQXGUI> animation = interactiveIconObj->Get<ObjectAnimationQXGUI>();
    // An animation whose object is switched off never plays, so it would never finish.
    if (timeToHide > 0 && animation && interactiveIconObj->IsActive()) {
        animation->AnimationFinished.Subscribe(this, &QXInteractiveIcon::OnHideAnimationFinished);
        // The shrink takes at most the normal animation time: a request for 1 second runs 0.35,
        // one for 0.2 runs 0.2.
        animation->animationTime = Min(timeToHide, kAnimationSeconds);
        animation->PlayReverse();
    } else {
        interactiveIconObj->SetLocalScale({0, 0, 1});
        Finish();
    }
}

void QXInteractiveIcon::OnHideAnimationFinished(ObjectAnimationQXGUI& animation) {
    // Must come before `Finish`: the event raised there can show this pooled object again, and the
    // end of its grow-in animation would then hide it.
    animation.AnimationFinished.Unsubscribe(this, &QXInteractiveIcon::OnHideAnimationFinished);
    Finish();
}

void QXInteractiveIcon::Finish() {
    if (interactiveIconObj) interactiveIconObj->SetLocalScale({0, 0, 1});
    if (iconTextureObj) {
        // The sprite lets go of the picture before the cache gets its use back.
        if (const Ref<Sprite> picture = iconTextureObj->Get<Sprite>()) picture->picture = nullptr;
    }
    // Only a use that the cache gave is given back: another icon may show the same texture.
    if (std::exchange(holdsTexture_, false)) QXNewResourceManager::Instance()->ReleaseResource(TextureKey());
    if (!isSceneIcon && iconShowed) QXCameraControler::DisableYarvoCamera();
    iconShowed = false;
    // Last on purpose: a listener can call `Show` on this icon inside the event, which replaces
    // `appid` and `variant_` and so the texture key.
    IconHideEvent.Raise(interactiveIconObj.Get(), Id());
}

void QXInteractiveIcon::Clicked() {
    Debug("QXInteractiveIcon Display Store");
    Quorix::LogEvent("InteractiveIcon DisplayStore", StringMap{{"appId", appid}});
    Quorix::DisplayAppInStore(appid, "ii", Quorix::GetLocalParameter("appId"));
    // The manager tracks the click by this icon's app, which is still set because the hide waits
    // for the end of the frame.
    IconClikedEvent.Raise(Id());
}

// ---- QXInteractiveIconController

void QXInteractiveIconController::OnCreate() {
    if (!colliderQXGUI) {
        KVLogger::Warning("InteractiveIcon [ " + Owner().Name() + " ] MISSING ColliderQXGUI! ATTACH IT! FIXING!");
        if (Owner().ChildCount() == 0) {
            KVLogger::Warning("Interactive Icon [ " + Owner().Name() + " ] MISSING TEXTURE! You must FIX IT!");
            return;
        }
        colliderQXGUI = Owner().Child(0).Get<ObserverColliderQXGUI>();
    }
    if (colliderQXGUI) {
        colliderQXGUI->TouchDown.Subscribe(this, &QXInteractiveIconController::OnTouchDown);
        colliderQXGUI->TouchUp.Subscribe(this, &QXInteractiveIconController::OnTouchUp);
        colliderQXGUI->TouchCancel.Subscribe(this, &QXInteractiveIconController::OnTouchCancel);
    }
    // The event reports every tween, so the handler compares ids and resets a matching one to -1,
    // meaning no such tween is running.
    AnimMaster::stopAnimationEvent->Subscribe(this, &QXInteractiveIconController::OnTweenStopped);
}

void QXInteractiveIconController::OnTweenStopped(int tween) {
    if (tween == scaleDownId) {
        scaleDownId = -1;
    } else if (tween == scaleUpId) {
        scaleUpId = -1;
    }
}

int QXInteractiveIconController::MouseDown(Vector3 targetScale) {
    if (BlockIcon) return -1;
    scaleDownId = AnimMaster::ScaleTo(Owner(), targetScale, 0.05f);
    return scaleDownId;
}

// Not held back by `BlockIcon`, so an icon blocked while pressed can still return to its scale.
int QXInteractiveIconController::MouseExit(Vector3 targetScale) {
    scaleUpId = AnimMaster::ScaleTo(Owner(), targetScale, 0.05f);
    return scaleUpId;
}

bool QXInteractiveIconController::SceneButtonTakesTouches() const {
    return colliderQXGUI && colliderQXGUI->Owner().Get<QXSceneInteractiveIconButton>();
}

void QXInteractiveIconController::MouseUpAsButton() { StartRoutine(ClickAtEndOfFrame()); }

Routine QXInteractiveIconController::ClickAtEndOfFrame() {
    co_await EndOfFrame();
    // The reference is checked after the wait, since it can change in between. Blocking then lasts
    // until the next `Show` clears it.
    if (!icon) co_return;
    BlockIcon = true;
    icon->Clicked();
}

void QXInteractiveIconController::OnTouchDown(ObserverTouchQXGUI&) {
    if (SceneButtonTakesTouches()) return;
    if (!Owner().IsActive() || BlockIcon) return;
    MouseDown({SCALE_TO_VALUE, SCALE_TO_VALUE, 1});
}

void QXInteractiveIconController::OnTouchCancel(ObserverTouchQXGUI&) {
    if (SceneButtonTakesTouches()) return;
    // Stops a press still under way, so that two tweens do not pull the scale in opposite
    // directions.
    if (scaleDownId != -1) AnimMaster::StopRoutine(scaleDownId);
    MouseExit({1, 1, 1});
}

void QXInteractiveIconController::OnTouchUp(ObserverTouchQXGUI&) {
    if (SceneButtonTakesTouches()) return;
    if (!Owner().IsActive() || BlockIcon) return;
    // While the SDK holds all touches off a tap only presses the icon.
    const Ref<QXInteractiveIconsManager> manager = QXInteractiveIconsManager::Instance();
    if (!manager || !manager->TouchesOn()) return;
    // Set here and not left to the routine, which waits for the end of the frame: a second tap in
    // the same frame would start a second click.
    BlockIcon = true;
    StartRoutine(ClickAtEndOfFrame());
}

// ---- QXSceneInteractiveIconButton

void QXSceneInteractiveIconButton::OnCreate() {
    Initialize();
    if (const Ref<ObserverColliderQXGUI> collider = Owner().Get<ObserverColliderQXGUI>()) {
        collider->TouchDown.Subscribe(this, &QXSceneInteractiveIconButton::OnTouchDown);
        collider->TouchUp.Subscribe(this, &QXSceneInteractiveIconButton::OnTouchUp);
        collider->TouchCancel.Subscribe(this, &QXSceneInteractiveIconButton::OnTouchCancel);
    }
}

void QXSceneInteractiveIconButton::Initialize() {
    const Ref<Object> parent = Owner().Parent();
    if (!parent) return;
    controller = parent->Get<QXInteractiveIconController>();
    animationObject = parent->Get<ObjectAnimationQXGUI>();
    if (!controller || !animationObject) return;
    // The scale the grow-in ends at, which a release must restore; it need not be 1.
    originalScaleTo = animationObject->GetScaleTo();
    initialized = true;
    // The template of the icons is no icon of the scene.
    if (animationObject->sceneIconId < 0) iconEnabled = false;
}

// Needs a controller, so callers check `initialized` first. An original scale of 2 is pressed to
// 1.8. The stored tween is -1 when the controller is blocked.
void QXSceneInteractiveIconButton::Push() {
    lastAnimationId = controller->MouseDown(originalScaleTo * QXInteractiveIconController::SCALE_TO_VALUE);
    pushStatus = PushStatus::ButtonPushedOverIcon;
}

void QXSceneInteractiveIconButton::Release() {
    if (initialized && iconEnabled) lastAnimationId = controller->MouseExit(originalScaleTo);
    pushStatus = PushStatus::ButtonReleased;
}

void QXSceneInteractiveIconButton::Pressed() {
    if (initialized && iconEnabled) return Push();
    // A press that finds the button not ready sets it up again but does not push, so a parent
    // completed later is picked up.
    Initialize();
}

void QXSceneInteractiveIconButton::Released() { Release(); }

void QXSceneInteractiveIconButton::PointerExit() {
    if (pushStatus != PushStatus::ButtonPushedOverIcon) return;
    // While the press tween runs only the status changes, and `PointerEnter` can push again from
    // it. Once the tween is over the icon is let up and the status ends as released.
    pushStatus = PushStatus::ButtonPushed;
    if (!AnimMaster::RoutineStillAlive(lastAnimationId)) Release();
}

void QXSceneInteractiveIconButton::PointerEnter() {
    if (pushStatus == PushStatus::ButtonPushed && !AnimMaster::RoutineStillAlive(lastAnimationId) && initialized &&
        iconEnabled)
        Push();
}

void QXSceneInteractiveIconButton::ReleasedOverButton() {
    // Read before `Release`, which resets the status; a click counts only when the icon was still
    // pressed under the pointer.
    const bool pushedHere = pushStatus == PushStatus::ButtonPushedOverIcon;
    Release();
    if (!pushedHere || !initialized || !iconEnabled) return;
    Debug(fmt::format("Clicked: {} - {}", animationObject->sceneIconId, animationObject->Owner().Name()));
    controller->MouseUpAsButton();
}

REGISTER(QXSceneInteractiveIconButton, Component) {
    type.Field("iconEnabled", &QXSceneInteractiveIconButton::iconEnabled);
}

REGISTER(QXInteractiveIconController, Component) {
    type.Field("colliderQXGUI", &QXInteractiveIconController::colliderQXGUI);
}

}  // namespace sdk
