/*
 * Decides which app's icon appears at which registered place. A list, built in, stored or
 * downloaded, is parsed into an order by priority, from which `appIds` is the queue of apps
 * waiting for a turn. Registering a place or hiding an icon leads to `ShowIcon`, which takes the
 * next app and marks place and app as in use; the icon's hide or fail event clears the marks and
 * tries the next free place. `usedIconsDict` and `registrationOrder_` must hold the same ids, and
 * `usedIcons` the ids among them that show or load an icon.
 */
#include "sdk/crosspromo/qx_interactive_icons_manager.h"

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/net/web_request.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/storage/stored_settings.h"
#include "sdk/ads/qx_activity_tracker.h"
#include "sdk/ads/qx_ad_tracker.h"
#include "sdk/crosspromo/icon_queue_order.h"
#include "sdk/crosspromo/qx_camera_controler.h"
#include "sdk/crosspromo/qx_new_resource_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/xml_loader.h"
#include "sdk/gui/drag_observer_qxgui.h"
#include "sdk/gui/object_animation_qxgui.h"

namespace sdk {

namespace {

// The setting holds the path of the last list that was written to disk, so a later start can read
// it without a download.
constexpr std::string_view kListFileKey = "QX_INTERACTIVE_ICONS_FILE";
constexpr const char* kTrackerTag = "II";
constexpr float kLargeScreen = 1500;
// The highest column read is index 7, the rating; anything after it is dropped.
constexpr int kMaxFields = 8;
/// Apps up to this priority go back to the front when the last place closes.
constexpr int kPanelPriority = 9;
/// Apps up to this priority re-enter the queue by priority, the others at its end.
constexpr int kReturnByPriority = 3;
constexpr int kOverlayLayer = 31;

RunLocal<Ref<QXInteractiveIconsManager>> instance;

void Debug(std::string_view text) {
    if (KVLogger::DEBUG()) KVLogger::Info(text);
}

// A missing or unreadable number counts as 0, so one bad cell does not reject its row.
int WholeOrZero(const std::string& text) { return TryParseInt(Trim(text)).value_or(0); }
float DecimalOrZero(const std::string& text) { return TryParseFloat(Trim(text)).value_or(0); }

std::string WithCountry(const std::string& address) { return address + "?lang=" + Quorix::GetDeviceLocalization(); }

/// Where a downloaded list is kept: its address's path inside the XML cache folder, or none when that would leave it.
std::optional<Path> CachePathOf(const std::string& address) {
    std::string path = address;
    // The query is cut off, so the lists for different languages share one file. An address that
    // does not begin with plain http gives no path and is not stored.
    if (const size_t query = path.find('?'); query != std::string::npos && query > 0) path.resize(query);
    constexpr std::string_view kScheme = "http:/";
    if (!path.starts_with(kScheme)) return std::nullopt;
    std::string relative = path.substr(kScheme.size());
    while (relative.starts_with('/')) relative.erase(0, 1);
    return SafeJoin(XmlLoader::GetXmlDirectoryPath(), relative);
}

}  // namespace

// A comma closes a field, so text after the last comma is not kept: `a,b,c` gives a and b. Commas
// inside quotes do not split: `"x,y",` gives the single field x,y, with its outer quotes removed.
IconListRow IconListRow::Parse(std::string_view line) {
    IconListRow row;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < line.size() && row.fields.size() < kMaxFields; ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] != ',' || quoted) continue;
        std::string field(line.substr(start, i - start));
        if (!field.empty() && field.front() == '"') field = field.size() >= 2 ? field.substr(1, field.size() - 2) : "";
        row.fields.push_back(std::move(field));
        start = i + 1;
    }
    return row;
}

Ref<QXInteractiveIconsManager> QXInteractiveIconsManager::Instance() { return *instance; }

void QXInteractiveIconsManager::RepositionIcons() {
    if (const Ref<QXInteractiveIconsManager> manager = Instance()) manager->RepositionScreenIcons();
}

void QXInteractiveIconsManager::OnCreate() {
    *instance = Ref<QXInteractiveIconsManager>(this);
    // The size against which the first repositioning measures; `RepositionScreenIcons` brings it
    // up to date after each move.
    screenResolution = Screen::Size();
    Scenes::Loaded->Subscribe(this, &QXInteractiveIconsManager::SceneWasLoaded);
}

// ---- A. Set-up

void QXInteractiveIconsManager::Initialize(Ref<Object> parent, const std::string& resourcesPath,
                                           const std::string& iconList) {
    if (parent) Owner().SetParent(parent);
    Quorix::DisableAllTouchesEvent->Subscribe(this, [this] { touchesOn = false; });
    Quorix::EnableAllTouchesEvent->Subscribe(this, [this] { touchesOn = true; });
    // Asking for the camera also creates the touch observer once a camera is known.
    if (!QXCamera()) Debug("YarvoCamera is NULL, so sorry master");
    interactiveIconTemplate = Templates::Load(kTemplate);
    // Screen icons need the template for their first object; scene icons bring their own and work
    // without it.
    if (!interactiveIconTemplate)
        Log::Warning("QXInteractiveIconsManager : the icon template {} is missing", kTemplate);

    // A stored path takes the place of the built-in list, which is read only when no path has been
    // saved.
    const std::string cached = StoredSettings::GetText(kListFileKey);
    if (!cached.empty()) {
        if (FileExists(cached)) LoadRemoteIconsList("file://" + cached);
    } else {
        KVLogger::Warning(
            "QXInteractiveIconsManager : FOR NOW LOAD ONLY ICONS FROM RESOURCES, BUT THIS NEED TO CHANGE");
        if (const std::optional<std::string> text = Resources::LoadText(resourcesPath + "/" + iconList)) {
            ParseIconsList(*text, true);
        }
    }
    // Until this is set, scene changes are ignored.
    initialized = true;
}

// Looks the camera up again on each call until one is found, so icons can start working when a
// camera appears after set-up. The touch observer is made at that moment because it needs the
// camera.
Ref<Camera> QXInteractiveIconsManager::QXCamera() {
    if (!qxCamera) {
        qxCamera = QXCameraControler::KnownCamera();
        if (qxCamera) MakeTouchObserver();
    }
    return qxCamera;
}

void QXInteractiveIconsManager::MakeTouchObserver() {
    // One observer serves everything, so an existing one is kept as it is.
    if (DragObserverQXGUI::Instance()) return;
    Object& observerObject = Object::Create("DragObserverQXGUI", Owner().Parent());
    observerObject.Add<DragObserverQXGUI>([&](DragObserverQXGUI& observer) {
        observer.SetCam(qxCamera);
        observer.layerMask = LayerMask::Only(kOverlayLayer);
    });
}

// ---- B. Loading a list

void QXInteractiveIconsManager::LoadRemoteIconsList(const std::string& address) {
    Debug("LoadRemoteIconsList: " + address);
    const bool isFile = address.starts_with("file");
    StartRoutine(GetIconsList(isFile ? address : WithCountry(address)));
    // A parameter that is no number leaves the former limit in force. The limit is checked when a
    // place is registered, so lowering it removes nothing.
    if (const std::optional<int> limit = TryParseInt(Quorix::GetRemoteParameter("QX_INTERACTIVE_ICONS_LIMIT"))) {
        limitOfInteractiveIcons = *limit;
    }
}

Routine QXInteractiveIconsManager::GetIconsList(std::string address) {
    KVLogger::Info("GetIconsList: " + address);
    const bool isFile = address.starts_with("file://");
    const auto request = isFile ? WebRequest::ReadFile(address.substr(7)) : WebRequest::Get(address);
    co_await request;
    if (!request->Succeeded()) {
        Log::Warning("WARNING problem with connections to get interactive icons list from: {}", address);
        co_return;
    }
    const std::string text = request->Text();
    if (address.starts_with("http:/") && Quorix::IsFunctionalityEnable(QXFunctionality::interactive_icons)) {
        if (const std::optional<Path> file = CachePathOf(address)) {
            // The old length must be taken before the write replaces the file. It is the test for
            // a change: a list of the same length falls through and is parsed only if no list is
            // in force yet.
            const size_t oldSize = ReadFile(*file).value_or("").size();
            // The path is remembered only after a successful write, so a failed one leaves the
            // earlier setting in place.
            if (WriteFileAtomically(*file, text)) StoredSettings::SetText(kListFileKey, file->string());
            if (text.size() != oldSize) {
                ParseIconsList(text, false);
                co_return;
            }
        }
    }
    // Reached by a stored list, by an unchanged download and by one that was not kept; none of
    // them replaces a list already in force.
    if (!haveConfig) ParseIconsList(text, false);
}

// ---- C. Parsing

int QXInteractiveIconsManager::PriorityOf(const std::string& appId) const {
    // An unlisted app gets 0, which puts it among those that re-enter the queue by priority.
    const auto found = appIdsPriority.find(appId);
    return found == appIdsPriority.end() ? 0 : found->second;
}

void QXInteractiveIconsManager::RegisterPicture(const std::string& key, const std::string& versionKey, int version,
                                                const std::string& url) {
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    // With nothing stored the list's own version is the default, so a first sighting is not newer
    // and loads only if the picture is absent. Stored 2 against a listed 3 is newer and forces a
    // reload; stored 3 against 3 with the picture present just rewrites the number.
    const int stored = StoredSettings::GetInt(versionKey, version);
    const bool newer = stored < version;
    if (!newer && cache->IsReourceExist(key)) return StoredSettings::SetInt(versionKey, version);
    // The version counts only once the cache has taken the address; a refused reload is tried again next time.
    if (cache->AddResourceFromInternet(QXNResourceType::texture, key, url, newer))
        StoredSettings::SetInt(versionKey, version);
}

void QXInteractiveIconsManager::ParseIconsList(const std::string& text, bool builtIn) {
    QXMGAppList::ClearMGAppList();
    // `appIdsPriority` is not cleared here, so an app missing from the new list keeps its last
    // known priority while its icon is still showing.
    appIdsByPriority.clear();
    alternativesCount.clear();
    std::set<std::string, std::less<>> seen;
    // The queue by priority, lowest first; each app goes into the group of the priority of its first row.
    std::map<int, IconQueueOrder> byPriority;
    const bool large = Screen::Width() > kLargeScreen || Screen::Height() > kLargeScreen;
    // Columns 1 and 2 hold two picture addresses: icon rows choose by screen size, banner rows by
    // whether the screen is wider than tall.
    const size_t iconColumn = large ? 2 : 1;
    const size_t bannerColumn = Screen::Width() > Screen::Height() ? 1 : 2;
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    // The cache's index is written once for the whole list.
    cache->HoldIndexWrites();
    for (const std::string& line : Split(text, '\n', EmptyParts::Drop)) {
        const IconListRow row = IconListRow::Parse(line);
        const auto& f = row.fields;
        if (row.IsBanner()) {
            const std::string key = std::string(QXMGAppList::IB_PREFIX) + f[0];
            if (!cache->IsReourceExist(key))
                cache->AddResourceFromInternet(QXNResourceType::texture, key, f[bannerColumn], false);
            QXMGAppList::AddMGBanner(f[0], WholeOrZero(f[3]), f.size() > 5 ? DecimalOrZero(f[5]) : 0);
        } else if (row.IsIcon()) {
            const std::string key = std::string(QXMGAppList::II_PREFIX) + f[0];
            if (builtIn) {
                if (!cache->IsReourceExist(key)) {
                    cache->AddResourceFromKalder(QXNResourceType::texture, key, f[iconColumn]);
                    StoredSettings::SetInt(key + "_V", 0);
                }
            } else {
                RegisterPicture(key, key + "_V", WholeOrZero(f[3]), f[iconColumn]);
            }
            appIdsPriority[f[0]] = WholeOrZero(f[4]);
            // Repeated rows for an app still register pictures and list entries, but the app
            // enters the queue order once.
            if (seen.insert(f[0]).second) byPriority[PriorityOf(f[0])].Insert(f[0]);
            if (f.size() >= 7) {
                QXMGAppList::AddMGApp(f[0], WholeOrZero(f[4]), f[5], f[6], f.size() > 7 ? DecimalOrZero(f[7]) : 0);
            }
        } else if (row.IsAlternative()) {
            // Numbers the alternatives by row, from 0: an app's first becomes `_0`, its second
            // `_1`. `QXInteractiveIcon::GetAlternative` builds the same suffixes from the count,
            // so both must change together.
            const int n = alternativesCount[f[0]]++;
            const std::string key = fmt::format("{}{}_{}", QXMGAppList::II_PREFIX, f[0], n);
            RegisterPicture(key, key + "_V", WholeOrZero(f[3]), f[iconColumn]);
        }
    }
    cache->ReleaseIndexWrites();
    queueOrderSteps = 0;
    // The map runs from the lowest priority number up, so priority 1 is shown before priority 2.
    for (const auto& [priority, apps] : byPriority) {
        apps.AppendTo(appIdsByPriority);
        queueOrderSteps += apps.Steps();
    }
    // The built-in list fills the order and registers pictures but leaves the queue empty and
    // `haveConfig` unset, so no icon is shown on its account.
    if (builtIn) return;
    QXMGAppList::ListsChanged->Raise();
    // Holds every app with an icon row in this list, whether shown or not; `PutToQueue` uses it to
    // turn away apps that were dropped. The apps on screen are in `actualUsedAppIds`.
    usedAppIds = seen;
    RefreshQueue();
    // The first list fills the places that were registered while waiting. A later one hides what
    // is shown, and each hide brings in an app from the new queue.
    if (!haveConfig) {
        haveConfig = true;
        ShowIconsAgain();
    } else if (!usedIconsDict.empty()) {
        // Stopping the pending run first means that two lists in one frame cause a single reload.
        StopRoutine("ReloadIcons");
        StartRoutine(ReloadIcons(), "ReloadIcons");
    }
}

Routine QXInteractiveIconsManager::ReloadIcons() {
    co_await EndOfFrame();
    // Works on a copy: `Hide(0)` reports back at once, and the handlers erase from `usedIcons` and
    // insert into it.
    for (const int id : std::vector<int>(usedIcons.begin(), usedIcons.end())) {
        if (const auto found = usedIconsDict.find(id); found != usedIconsDict.end()) found->second->Hide(0);
    }
}

// ---- D. The queue

void QXInteractiveIconsManager::RefreshQueue() {
    // Rebuilds the queue from the whole order without the apps on screen, which come back through
    // `PutToQueue` when they are hidden.
    KVLogger::Info("RefreshQueue.", LogPriority::Low);
    appIds.clear();
    for (const std::string& app : appIdsByPriority) {
        if (!actualUsedAppIds.contains(app)) appIds.push_back(app);
    }
}

std::optional<std::string> QXInteractiveIconsManager::GetNextIconAppId() {
    const Ref<QXNewResourceManager> cache = QXNewResourceManager::Instance();
    if (KVLogger::DEBUG())
        KVLogger::Info(fmt::format("GetNextIconAppId - appIds: {}, used: {}", appIds.size(), actualUsedAppIds.size()),
                       LogPriority::Low);
    std::string last;
    // Each app looked at leaves the queue, including those rejected as installed or without a
    // known picture; these return when the queue is next rebuilt. The picture test uses the plain
    // key, not an alternative's.
    while (!appIds.empty()) {
        last = appIds.front();
        appIds.erase(appIds.begin());
        if (cache->IsReourceExist(std::string(QXMGAppList::II_PREFIX) + last) && !Quorix::AppIsInstalled(last)) {
            Debug("GetNextIconAppId - YES APPID: " + last);
            return last;
        }
    }
    Debug("GetNextIconAppId - NO APPID: " + last);
    return std::nullopt;
}

void QXInteractiveIconsManager::PutToQueue(const std::string& appId) {
    if (!usedAppIds.contains(appId)) return;
    const int priority = PriorityOf(appId);
    if (priority <= kReturnByPriority) {
        // Inserts before the first app of a higher number, so behind its equals: priority 2
        // returning to a queue of 1, 2, 2, 5 lands just ahead of the 5. Priority 4 and above goes
        // to the very end, whatever is there.
        const auto later =
            std::ranges::find_if(appIds, [&](const std::string& entry) { return PriorityOf(entry) > priority; });
        appIds.insert(later, appId);
    } else {
        appIds.push_back(appId);
    }
}

void QXInteractiveIconsManager::RefreshQueueAfterHidingPanel() {
    // Removing these apps before putting them back in front avoids duplicates and also restores
    // ones the queue had dropped. Apps above the bound keep the turn they had reached.
    std::erase_if(appIds, [&](const std::string& app) { return PriorityOf(app) <= kPanelPriority; });
    std::vector<std::string> front;
    for (const std::string& app : appIdsByPriority) {
        if (PriorityOf(app) <= kPanelPriority && !actualUsedAppIds.contains(app)) front.push_back(app);
    }
    appIds.insert(appIds.begin(), front.begin(), front.end());
}

// Counts the waiting apps that are not installed; an app whose picture is missing still counts,
// though `GetNextIconAppId` would pass it over.
int QXInteractiveIconsManager::GetAvailableIconsCount() {
    return static_cast<int>(
        std::ranges::count_if(appIds, [](const std::string& app) { return !Quorix::AppIsInstalled(app); }));
}

int QXInteractiveIconsManager::GetAlternativesCount(const std::string& appId) const {
    const auto found = alternativesCount.find(appId);
    return found == alternativesCount.end() ? 0 : found->second;
}

// ---- E. Showing

bool QXInteractiveIconsManager::ShowIcon(IInteractiveIcon& icon) {
    if (!QXCamera()) {
        Debug("Can't Show Icon, there is no camera");
        return false;
    }
    const int id = icon.Id();
    // Checked before an app is taken, because `GetNextIconAppId` removes it from the queue.
    if (usedIcons.contains(id)) {
        Debug(fmt::format("Can't Show Icon, {} is still in use", id));
        return false;
    }
    const std::optional<std::string> app = GetNextIconAppId();
    if (!app) {
        Debug("Can't Show Icon, there is no icon to show");
        return false;
    }
    if (actualUsedAppIds.contains(*app)) {
        Debug("Can't Show Icon, this icon is still shown");
        return false;
    }
    // Marked before the show: a show whose picture is not cached fails inside Show, and marks set after it would
    // keep the place and the app in use for good, since no hide is ever reported for them.
    actualUsedAppIds.insert(*app);
    usedIcons.insert(id);
    if (!icon.Show(*app)) {
        // `Show` answers false without raising an event, so the marks are undone and the app
        // returned here by hand.
        actualUsedAppIds.erase(*app);
        usedIcons.erase(id);
        PutToQueue(*app);
        return false;
    }
    qxCamera->Owner().SetActive(true);
    return true;
}

Ref<Object> QXInteractiveIconsManager::GetInteractiveIconObject(int id) {
    if (const auto pooled = interactiveIconObjectsHidden.find(id); pooled != interactiveIconObjectsHidden.end()) {
        const Ref<Object> object = pooled->second;
        // An object in use is not in the pool; `HideBookkeeping` puts it back under its id. A
        // pooled reference whose object has gone is dropped and a new one is cloned.
        interactiveIconObjectsHidden.erase(pooled);
        if (object) {
            object->SetActive(true);
            Debug("GetInteractiveIconObject: " + object->Name());
            return object;
        }
    }
    // Without a template there is no object, which makes the icon's `Show` answer false.
    if (!interactiveIconTemplate) return nullptr;
    Debug(fmt::format("Make a new icon object from the template for {}", id));
    Object& made = interactiveIconTemplate->Clone(Ref<Object>(&Owner()));
    made.SetActive(true);
    return Ref<Object>(&made);
}

void QXInteractiveIconsManager::FindSceneInteractiveIcons() {
    for (const Ref<ObjectAnimationQXGUI>& animation : platform::Find::All<ObjectAnimationQXGUI>()) {
        const int id = animation->sceneIconId;
        if (id < 0) continue;
        const Ref<Object> object(&animation->Owner());
        // The first object found keeps the id; a different one with the same id is left out and
        // reported in debug.
        if (!interactiveIconObjectsHidden.contains(id)) {
            interactiveIconObjectsHidden[id] = object;
        } else if (interactiveIconObjectsHidden[id] != object && KVLogger::DEBUG()) {
            KVLogger::Warning(fmt::format("Duplicate icon ID: {} - {}. Change ID.", id, object->Name()));
        }
    }
}

Ref<Object> QXInteractiveIconsManager::GetSceneInteractiveIcon(int id) {
    // The scene is searched only when the id is not pooled, since going through every animation
    // object costs more than the lookup.
    if (!interactiveIconObjectsHidden.contains(id)) FindSceneInteractiveIcons();
    const auto pooled = interactiveIconObjectsHidden.find(id);
    if (pooled == interactiveIconObjectsHidden.end() || !pooled->second) return nullptr;
    const Ref<Object> object = pooled->second;
    interactiveIconObjectsHidden.erase(pooled);
    object->SetActive(true);
    Debug("GetSceneInteractiveIcon: " + object->Name());
    return object;
}

// ---- F. Registering

void QXInteractiveIconsManager::Register(int id, std::shared_ptr<IInteractiveIcon> icon, bool dropWhenNotShown) {
    // Taken before the pointer is moved into the map. After the possible removal below it may
    // point at a destroyed icon, so it must not be used from there on.
    IInteractiveIcon& added = *icon;
    usedIconsDict[id] = std::move(icon);
    registrationOrder_.push_back(id);
    // All four are subscribed before `ShowIcon`, since a picture that is ready or missing can be
    // reported inside that call.
    added.IconShowEvent.Subscribe(this, &QXInteractiveIconsManager::OnInteractiveIconWasShown);
    added.IconClikedEvent.Subscribe(this, &QXInteractiveIconsManager::IconClicked);
    added.IconHideEvent.Subscribe(this, &QXInteractiveIconsManager::IconHide);
    added.ShowIconFailEvent.Subscribe(this, &QXInteractiveIconsManager::ShowIconFail);
    if (haveConfig && !ShowIcon(added) && dropWhenNotShown) RemoveRegistration(id);
    if (!usedIcons.empty() && refreshTime > 0) RestartRotation();
}

void QXInteractiveIconsManager::RegisterIconPlace(int x, int y, int iconSize) {
    failCounter = -1;
    const QXInteractiveIconPlace place{x, y, iconSize};
    // The place (120, 45) gets 120 + 45 * 10000 = 450120. Places, scene icons and core icons share
    // one registry, so an id taken by one kind refuses the others.
    const int id = place.GetId();
    if (usedIconsDict.contains(id) || usedIcons.contains(id)) {
        return Debug(fmt::format("CAN NOT Register icon place [{}, {}] - already registered!", x, y));
    }
    // The limit counts registrations, shown or not; -1 means no limit.
    if (limitOfInteractiveIcons != -1 && static_cast<int>(usedIconsDict.size()) >= limitOfInteractiveIcons) {
        return Debug(fmt::format("CAN NOT Register icon place [{}, {}], limit: {}, registered: {}", x, y,
                                 limitOfInteractiveIcons, usedIconsDict.size()));
    }
    KVLogger::Info(fmt::format("RegisterIconPlace [{}, {}]", x, y), LogPriority::Low);
    Register(id, std::make_shared<QXInteractiveIcon>(place, *this), false);
}

void QXInteractiveIconsManager::RegisterSceneInteractiveIcon(int id) {
    failCounter = -1;
    const bool registered = usedIconsDict.contains(id), inUse = usedIcons.contains(id);
    if (registered || inUse ||
        (limitOfInteractiveIcons != -1 && static_cast<int>(usedIconsDict.size()) >= limitOfInteractiveIcons)) {
        return Debug(
            fmt::format("CAN NOT register scene interactive icon. Why? Icon ID: {}, limit: {}, icons count: {}, "
                        "used on scene? {}:{}",
                        id, limitOfInteractiveIcons, usedIconsDict.size(), ToText(registered), ToText(inUse)));
    }
    Debug(fmt::format("RegisterSceneInteractiveIcon: {}", id));
    Register(id, std::make_shared<QXInteractiveIcon>(id, *this), true);
}

void QXInteractiveIconsManager::RegisterCoreIcon(IInteractiveIcon& icon) {
    failCounter = -1;
    const int id = icon.Id();
    const bool registered = usedIconsDict.contains(id), inUse = usedIcons.contains(id);
    if (registered || inUse ||
        (limitOfInteractiveIcons != -1 && static_cast<int>(usedIconsDict.size()) >= limitOfInteractiveIcons)) {
        return Debug(
            fmt::format("CAN NOT register scene interactive icon. Why? Icon ID: {}, limit: {}, icons count: {}, "
                        "used on scene? {}:{}",
                        id, limitOfInteractiveIcons, usedIconsDict.size(), ToText(registered), ToText(inUse)));
    }
    Debug(fmt::format("RegisterSceneInteractiveIcon: {}", id));
    // The caller owns it: the registry only points at it.
    Register(id, std::shared_ptr<IInteractiveIcon>(std::shared_ptr<void>(), &icon), true);
}

void QXInteractiveIconsManager::UnregisterCoreIcon(IInteractiveIcon& icon, float timeToHide) {
    UnregisterSceneInteractiveIcon(icon.Id(), timeToHide);
}

// ---- G. Reports from icons

void QXInteractiveIconsManager::OnInteractiveIconWasShown(int id) {
    const auto found = usedIconsDict.find(id);
    // Reports for an id that is no longer registered are ignored.
    if (found == usedIconsDict.end()) return;
    const IInteractiveIcon& icon = *found->second;
    QXActivityTracker::TrackAppImpression(icon.Appid(), QXImpressionType::interactive_icon);
    if (const Ref<QXAdTracker> tracker = QXAdTracker::Instance()) {
        tracker->TrackDisplay(kTrackerTag, QXAdType::interactive_icon, icon.Appid(), "", icon.GetCreative());
    }
    InteractiveIconWasShownEvent.Raise(icon.X(), icon.Y());
}

void QXInteractiveIconsManager::IconClicked(int id) {
    if (const auto found = usedIconsDict.find(id); found != usedIconsDict.end()) {
        if (const Ref<QXAdTracker> tracker = QXAdTracker::Instance()) {
            tracker->TrackClick(kTrackerTag, QXAdType::interactive_icon, found->second->Appid(), "",
                                found->second->GetCreative());
        }
    }
    KVLogger::Info(fmt::format("IconClicked: {}", id));
    // Started even for an unregistered id; the routine checks again after the frame, when the icon
    // may have been hidden by something else.
    StartRoutine(HideAfterClick(id));
}

Routine QXInteractiveIconsManager::HideAfterClick(int id) {
    co_await EndOfFrame();
    if (!usedIcons.contains(id)) co_return;
    if (const auto found = usedIconsDict.find(id); found != usedIconsDict.end()) found->second->Hide(kClickHideSeconds);
}

void QXInteractiveIconsManager::IconHide(Object* object, int id) {
    // Must run first: it frees the place and returns the app, and only then can the search below
    // offer them again. With no other app waiting, the same one can come straight back.
    HideBookkeeping(object, id, false);
    failCounter = -1;
    const int next = GetNextAvailableIcon();
    Debug(fmt::format("IconHide {} with NEXT ICON = {}", id, next));
    if (next != -1) ShowIcon(*usedIconsDict[next]);
}

void QXInteractiveIconsManager::ShowIconFail(Object* object, int id) {
    KVLogger::Info(fmt::format("ShowIconFail: {}", id));
    HideBookkeeping(object, id, true);
    // From -1 the first three failures count 0, 1 and 2 and each tries another place; the fourth
    // stops. This bounds the nested calls when every picture fails at once. Registering,
    // unregistering or a completed hide starts the count again.
    if (++failCounter > 2) return;
    KVLogger::Info(fmt::format("FAIL COUNTER IS: {}", failCounter), LogPriority::High);
    const int next = GetNextAvailableIcon();
    if (next != -1) ShowIcon(*usedIconsDict[next]);
}

// ---- H, I. Hiding bookkeeping and the next free place

void QXInteractiveIconsManager::HideBookkeeping(Object* object, int id, bool failed) {
    const auto found = usedIconsDict.find(id);
    if (found == usedIconsDict.end()) return Debug(fmt::format("Can't hide icon: {}, icon not shown.", id));
    // A copy of the pointer keeps an owned icon alive while its registration is removed below.
    const std::shared_ptr<IInteractiveIcon> icon = found->second;
    if (!failed) {
        InteractiveIconWasHiddenEvent.Raise(icon->X(), icon->Y());
        // A failed app is not returned, so the next attempt takes a different one instead of
        // failing on it again.
        PutToQueue(icon->Appid());
    }
    actualUsedAppIds.erase(icon->Appid());
    usedIcons.erase(id);
    // Completes a release that waited for the hide. The marks are cleared beforehand because
    // removing the last registration rebuilds the front of the queue, which skips apps still
    // marked as shown.
    if (unregisteredIcons.erase(id) > 0) RemoveRegistration(id);
    if (object) {
        object->SetActive(false);
        // Pooled before the caller looks for a next icon, so a show at the same place reuses this
        // object.
        interactiveIconObjectsHidden[id] = Ref<Object>(object);
    }
}

int QXInteractiveIconsManager::GetNextAvailableIcon() const {
    if (usedIconsDict.empty()) {
        KVLogger::Info("GetNextAvailableIcon - no icons available", LogPriority::Low);
        return -1;
    }
    if (usedIcons.size() >= usedIconsDict.size()) {
        KVLogger::Info("GetNextAvailableIcon - all icons in use", LogPriority::Low);
        return -1;
    }
    // The earliest registered free place wins, which can be a different one from the place just
    // closed.
    for (const int id : registrationOrder_) {
        if (!usedIcons.contains(id)) {
            Debug(fmt::format("GetNextAvailableIcon: There is icon {}", id));
            return id;
        }
    }
    Debug("GetNextAvailableIcon after WHILE");
    return -1;
}

// ---- J. Releasing

void QXInteractiveIconsManager::RemoveRegistration(int id) {
    const auto found = usedIconsDict.find(id);
    if (found == usedIconsDict.end()) return;
    IInteractiveIcon& icon = *found->second;
    // Unsubscribing comes first because a core icon lives on with its owner after leaving the
    // registry.
    icon.IconShowEvent.Unsubscribe(this, &QXInteractiveIconsManager::OnInteractiveIconWasShown);
    icon.IconClikedEvent.Unsubscribe(this, &QXInteractiveIconsManager::IconClicked);
    icon.IconHideEvent.Unsubscribe(this, &QXInteractiveIconsManager::IconHide);
    icon.ShowIconFailEvent.Unsubscribe(this, &QXInteractiveIconsManager::ShowIconFail);
    usedIconsDict.erase(found);
    std::erase(registrationOrder_, id);
    // When the last place closes, the leading apps go back to the front, so the next panel opens
    // with them.
    if (usedIconsDict.empty()) RefreshQueueAfterHidingPanel();
}

void QXInteractiveIconsManager::Release(int id, float timeToHide) {
    if (usedIcons.contains(id)) {
        // Marked before `Hide`, which with a time of 0 reports back inside the call; the removal
        // then happens in `HideBookkeeping`. A place showing nothing would get no such report and
        // is removed directly.
        unregisteredIcons.insert(id);
        usedIconsDict[id]->Hide(timeToHide);
    } else {
        RemoveRegistration(id);
    }
}

void QXInteractiveIconsManager::UnregisterIconPlace(int x, int y, float timeToHide) {
    failCounter = -1;
    KVLogger::Info(fmt::format("UnregisterIconPlace: {}, {}", x, y), LogPriority::Low);
    const int id = QXInteractiveIconPlace{x, y}.GetId();
    if (!usedIconsDict.contains(id)) {
        return Debug(fmt::format("Unregister place <{}, {}> not possible, this place was never registered.", x, y));
    }
    Release(id, timeToHide);
    // During a timed hide the place still counts as used, so the rotation is left running and ends
    // by itself once no icon remains.
    if (usedIcons.empty()) StopRoutine("Rotate");
}

void QXInteractiveIconsManager::UnregisterSceneInteractiveIcon(int id, float timeToHide) {
    failCounter = -1;
    if (!usedIconsDict.contains(id)) {
        return Debug(
            fmt::format("Unregister scene interactive icon: {} not possible, this icon was never registered.", id));
    }
    Release(id, timeToHide);
    if (usedIcons.empty()) StopRoutine("Rotate");
}

void QXInteractiveIconsManager::UnregisterAllIconPlaces(float timeToHide) {
    failCounter = -1;
    KVLogger::Info("UnregisterAllIconPlaces");
    // Copied because each removal edits `registrationOrder_`.
    for (const int id : std::vector<int>(registrationOrder_)) Release(id, timeToHide);
    StopRoutine("Rotate");
}

// ---- K. Rotation

void QXInteractiveIconsManager::SetRefreshTime(float seconds) {
    // A positive time replaces the old one and restarts the wait; zero or less turns rotation off
    // and stores -1.
    if (seconds > 0) {
        refreshTime = seconds;
        if (!usedIcons.empty()) RestartRotation();
    } else {
        StopRoutine("Rotate");
        refreshTime = -1;
    }
}

void QXInteractiveIconsManager::RestartRotation() {
    // Restarting under one name keeps a single loop alive and begins its interval anew.
    StopRoutine("Rotate");
    StartRoutine(Rotate(), "Rotate");
}

Routine QXInteractiveIconsManager::Rotate() {
    float since = Time::RealNow();
    while (!usedIcons.empty()) {
        co_await EndOfFrame();
        // Checks once per frame: with a refresh time of 30, the first frame at or past 30 seconds
        // since the last round hides every shown icon. Each completed hide then brings in the next
        // app through `IconHide`.
        if (refreshTime <= 0 || Time::RealNow() - since < refreshTime) continue;
        since = Time::RealNow();
        // Copied, as a hide that reports at once changes the set.
        for (const int id : std::vector<int>(usedIcons.begin(), usedIcons.end())) {
            if (const auto found = usedIconsDict.find(id); found != usedIconsDict.end())
                found->second->Hide(kClickHideSeconds);
        }
    }
}

void QXInteractiveIconsManager::ShowIconsAgain() {
    for (const int id : std::vector<int>(registrationOrder_)) {
        // A place can have been filled or removed by an earlier step of this loop; the lookup
        // covers the removed ones and `ShowIcon` refuses the filled ones.
        if (const auto found = usedIconsDict.find(id); found != usedIconsDict.end()) ShowIcon(*found->second);
    }
    if (!usedIcons.empty() && refreshTime > 0) RestartRotation();
}

// ---- L. Scene change

void QXInteractiveIconsManager::SceneWasLoaded(const std::string& scene) {
    KVLogger::Info("SceneWasLoaded: " + scene, LogPriority::Low);
    if (!initialized) return;
    Debug("RefreshCollectionsAfterSceneChange");
    std::vector<int> gone;
    for (const auto& [id, icon] : usedIconsDict) {
        const bool shown = usedIcons.contains(id);
        // Drops scene icons that show nothing, since their objects belong to a scene, and any
        // shown icon whose object has gone. A screen place that is merely waiting is not picked by
        // this test.
        if ((icon->IsSceneIcon() && !shown) || (shown && !icon->IconObjectExists())) gone.push_back(id);
    }
    for (const auto& [id, object] : interactiveIconObjectsHidden) {
        if (!object) gone.push_back(id);
    }
    if (KVLogger::DEBUG() && !gone.empty())
        KVLogger::Info(fmt::format("Removing {} icons after scene change.", gone.size()));
    // No hide event is raised for these, so the app and place marks are cleared by hand; without
    // that they would stay in use. An id listed twice does no harm, as its second round finds
    // nothing left.
    for (const int id : gone) {
        Debug(fmt::format("Removing icon: {}", id));
        if (const auto found = usedIconsDict.find(id); found != usedIconsDict.end()) {
            actualUsedAppIds.erase(found->second->Appid());
            usedIconsDict.erase(found);
            std::erase(registrationOrder_, id);
        }
        usedIcons.erase(id);
        interactiveIconObjectsHidden.erase(id);
    }
    // Puts apps freed above back in line; with no event, `PutToQueue` was not called for them.
    RefreshQueue();
}

// ---- M. Repositioning

void QXInteractiveIconsManager::RepositionScreenIcons() {
    Debug("RepositionScreenIcons");
    if (!usedIconsDict.empty()) {
        std::map<int, std::shared_ptr<IInteractiveIcon>> moved;
        std::vector<int> order;
        std::set<int> shown, released;
        for (const int id : registrationOrder_) {
            const std::shared_ptr<IInteractiveIcon> icon = usedIconsDict[id];
            if (!icon->IsSceneIcon()) icon->RepositionIcon(screenResolution);
            // Read after the move, since the id follows the place: when the width doubles and the
            // height stays, (100, 50) becomes (200, 50) and id 500100 becomes 500200. A scene icon
            // keeps its id.
            const int newId = icon->Id();
            // Only the places that show an icon, and the releases that wait for a hide, count as in use under their
            // new ids: a place marked in use without an icon never gets a hide, so it would show nothing again, and
            // releasing it would wait for that hide for good.
            if (usedIcons.contains(id)) shown.insert(newId);
            if (unregisteredIcons.contains(id)) released.insert(newId);
            if (const auto pooled = interactiveIconObjectsHidden.find(id);
                pooled != interactiveIconObjectsHidden.end() && newId != id) {
                const Ref<Object> object = pooled->second;
                interactiveIconObjectsHidden.erase(pooled);
                interactiveIconObjectsHidden[newId] = object;
            }
            moved[newId] = icon;
            order.push_back(newId);
        }
        // Swapped in together after the loop, which still looks everything up under the old ids.
        usedIconsDict = std::move(moved);
        registrationOrder_ = std::move(order);
        usedIcons = std::move(shown);
        unregisteredIcons = std::move(released);
    }
    // Updated last, because each icon needed the old size to scale its place.
    screenResolution = Screen::Size();
}

void QXInteractiveIconsManager::ShowCollections() const {
    if (!KVLogger::DEBUG()) return;
    std::vector<std::string> pooled;
    // An entry whose object has gone is still printed, which shows what the next scene change will
    // clear.
    for (const auto& [id, object] : interactiveIconObjectsHidden) {
        pooled.push_back(fmt::format("{}:{}", id, object ? object->Name() : "(gone)"));
    }
    KVLogger::Info("QXInteractiveIconsManager :: pooled objects: " + Join(pooled, ", "));
    KVLogger::Info("QXInteractiveIconsManager :: shown apps: " +
                   Join(std::vector<std::string>(usedAppIds.begin(), usedAppIds.end()), ", "));
    ShowUsedIconsSet();
}

void QXInteractiveIconsManager::ShowUsedIconsSet() const {
    if (!KVLogger::DEBUG()) return;
    std::vector<std::string> ids;
    for (const int id : usedIcons) ids.push_back(std::to_string(id));
    KVLogger::Info("QXInteractiveIconsManager :: shown ids: " + Join(ids, ", "));
}

void QXInteractiveIconsManager::ShowUsedIconsDict() const {
    if (!KVLogger::DEBUG()) return;
    // Lists in registration order, the order in which free places are filled.
    for (const int id : registrationOrder_) {
        const auto found = usedIconsDict.find(id);
        if (found == usedIconsDict.end() || !found->second) continue;
        const IInteractiveIcon& icon = *found->second;
        KVLogger::Info(fmt::format("QXInteractiveIconsManager :: registration {}: app '{}', object {}", id,
                                   icon.Appid(), icon.IconObjectExists() ? "exists" : "missing"));
    }
}

REGISTER(QXInteractiveIconsManager, Component) {
    type.Probe("registered", &QXInteractiveIconsManager::RegisteredCount)
        .Probe("shown", &QXInteractiveIconsManager::ShownCount);
}

}  // namespace sdk
