#pragma once

// Gives every place that the game offers the next of the maker's apps that is not installed and whose icon is cached,
// rotates them, and fills the more-games lists from the same icon list.

#include <map>
#include <set>

#include "sdk/crosspromo/cross_promo_contracts.h"
#include "sdk/crosspromo/qx_interactive_icon.h"

namespace platform {
class Camera;
}

namespace sdk {

/// One row of the icon list: fields that a comma ended, at most eight.
struct IconListRow {
    std::vector<std::string> fields;

    /// Splits a line; the text after its last comma is no field.
    static IconListRow Parse(std::string_view line);
    bool IsBanner() const { return fields.size() >= 5 && fields[4] == "b"; }
    bool IsIcon() const { return fields.size() >= 5 && fields[4] != "b"; }
    bool IsAlternative() const { return fields.size() == 4; }
};

class QXInteractiveIconsManager : public Component, public IInteractiveIcons {
public:
    static constexpr float kClickHideSeconds = 0.35f;
    static constexpr const char* kTemplate = "Quorix/InteractiveIcons/InteractiveIcon";

    static Ref<QXInteractiveIconsManager> Instance();
    static void RepositionIcons();

    void Initialize(Ref<Object> parent) override { Initialize(parent, "InteractiveIcons", "InteractiveIcons"); }
    void Initialize(Ref<Object> parent, const std::string& resourcesPath, const std::string& iconList);
    void LoadRemoteIconsList(const std::string& address) override;
    void SetRefreshTime(float seconds) override;
    int GetAvailableIconsCount() override;

    void RegisterIconPlace(int x, int y, int iconSize) override;
    void RegisterIconPlace(int x, int y) { RegisterIconPlace(x, y, -1); }
    void RegisterSceneInteractiveIcon(int id) override;
    void UnregisterIconPlace(int x, int y, float timeToHide) override;
    void UnregisterSceneInteractiveIcon(int id, float timeToHide) override;
    void UnregisterAllIconPlaces(float timeToHide) override;
    /// An icon of the caller's own, registered under the id it reports; it must outlive its registration.
    void RegisterCoreIcon(IInteractiveIcon& icon);
    void UnregisterCoreIcon(IInteractiveIcon& icon, float timeToHide);
    void UnregisterAllInteractiveIcons(float timeToHide) { UnregisterAllIconPlaces(timeToHide); }
    void ShowIconsAgain();
    void RepositionScreenIcons();

    int GetAlternativesCount(const std::string& appId) const;
    /// An icon object from the pool, or a new one from the template.
    Ref<Object> GetInteractiveIconObject(int id);
    /// The scene's icon object of that id, or none.
    Ref<Object> GetSceneInteractiveIcon(int id);
    void FindSceneInteractiveIcons();
    /// The overlay camera, which may come after the manager.
    Ref<Camera> QXCamera();
    bool TouchesOn() const { return touchesOn; }

    /// Reads a list; the built-in one fills the cache and the more-games lists but shows no icon.
    void ParseIconsList(const std::string& text, bool builtIn);
    /// Places looked at while the last list was put in queue order: its work, which grows with the rows times their
    /// logarithm.
    long QueueOrderSteps() const { return queueOrderSteps; }
    const std::vector<std::string>& Queue() const { return appIds; }
    bool HaveConfig() const { return haveConfig; }
    int ShownCount() const { return static_cast<int>(usedIcons.size()); }
    /// Places and scene icons registered now, whether or not an icon shows in them.
    int RegisteredCount() const { return static_cast<int>(usedIconsDict.size()); }

    // With debug logging on, these write the manager's collections to the log, for whoever looks into a place that
    // shows no icon.
    /// The pooled icon objects, the apps shown and the ids shown.
    void ShowCollections() const;
    void ShowUsedIconsSet() const;
    /// Each registration with its app and whether its object exists.
    void ShowUsedIconsDict() const;

private:
    void OnCreate() override;
    Routine GetIconsList(std::string address);
    Routine ReloadIcons();
    Routine HideAfterClick(int id);
    Routine Rotate();
    void RestartRotation();
    void RefreshQueue();
    std::optional<std::string> GetNextIconAppId();
    void PutToQueue(const std::string& appId);
    void RefreshQueueAfterHidingPanel();
    bool ShowIcon(IInteractiveIcon& icon);
    void Register(int id, std::shared_ptr<IInteractiveIcon> icon, bool dropWhenNotShown);
    void Release(int id, float timeToHide);
    void RemoveRegistration(int id);
    int GetNextAvailableIcon() const;
    void HideBookkeeping(Object* object, int id, bool failed);
    void RegisterPicture(const std::string& key, const std::string& versionKey, int version, const std::string& url);
    void SceneWasLoaded(const std::string& scene);
    void MakeTouchObserver();
    int PriorityOf(const std::string& appId) const;

    void OnInteractiveIconWasShown(int id);
    void IconClicked(int id);
    void IconHide(Object* object, int id);
    void ShowIconFail(Object* object, int id);

    bool initialized = false;
    Vector2 screenResolution;
    std::map<int, std::shared_ptr<IInteractiveIcon>> usedIconsDict;
    std::vector<int> registrationOrder_;  ///< The ids of `usedIconsDict` in the order they came.
    std::set<int> usedIcons, unregisteredIcons;
    std::vector<std::string> appIdsByPriority, appIds;
    long queueOrderSteps = 0;
    std::map<std::string, int, std::less<>> appIdsPriority, alternativesCount;
    std::set<std::string, std::less<>> usedAppIds, actualUsedAppIds;
    std::map<int, Ref<Object>> interactiveIconObjectsHidden;
    int failCounter = -1;
    bool haveConfig = false;
    int limitOfInteractiveIcons = -1;
    float refreshTime = -1;
    Ref<Camera> qxCamera;
    Ref<Object> interactiveIconTemplate;
    bool touchesOn = true;
};

}  // namespace sdk
