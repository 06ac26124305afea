#pragma once

// The cache of the cross-promotion's pictures: an index of tagged resources on disk, one PNG file per downloaded tag,
// one download at a time, and loaded textures shared by tag with a use count. Every load is answered through the two
// static events, possibly inside the call that asks, so a listener subscribes first and compares the tag.

#include <deque>
#include <map>
#include <set>

#include "sdk/facade/quorix_types.h"

namespace sdk {

enum class QXNResourceType { texture, text_asset, mesh };
/// Where an entry's object comes from: the application's resources, a file in the cache folder, or an address not
/// fetched yet.
enum class QXNResourcePlace { kalder_resource, normal_file, url };

namespace QXResources {

struct QXResource {
    QXNResourceType type = QXNResourceType::texture;
    QXNResourcePlace place = QXNResourcePlace::url;
    std::string path;
};

struct QXResourcesInfo {
    bool cacheOnlyOnDemand = true;
    OrderedMap<std::string, QXResource> resources;

    bool Serialize(const std::string& path) const;
    /// Leaves an empty index and false on any error.
    bool DeserializeAndLoad(const std::string& path);
};

}  // namespace QXResources

/// The two kinds of textures that the in-memory cache keeps apart.
enum class QXResourceType { bubbles = 0, resources = 1 };

class QXNewResourceManager : public Component {
public:
    /// Frames between two background attempts.
    static constexpr int WAIT_BEFORE_NEXT_CACHE = 20000;
    /// The most tags the index keeps: past it, the oldest entries that are not in use are forgotten.
    static constexpr int kMostEntries = 8192;
    /// Downloads that may finish before the index is written while more follow. Otherwise it is written once they
    /// settle: a list of thousands of icons would rewrite it whole after each.
    static constexpr int kDownloadsPerIndexWrite = 256;

    static inline StaticEvent<const std::string& /*tag*/, const TexturePtr&> ResourceLoadedEvent;
    static inline StaticEvent<const std::string& /*tag*/> FailToLoadResourceEvent;

    /// Made on first use; lives for the run.
    static Ref<QXNewResourceManager> Instance();
    /// The cache folder under the persistent data folder.
    static std::string ResourcesPath();
    /// Tags name files of the cache folder: one that could leave it, or break a line of the index, is refused.
    static bool IsSafeTag(std::string_view tag);

    /// False when the address was refused: a bad tag, or one whose texture is in use.
    bool AddResourceFromInternet(QXNResourceType type, const std::string& tag, const std::string& url,
                                 bool reloadIfExist);
    void AddResourceFromKalder(QXNResourceType type, const std::string& tag, const std::string& resourcePath);
    void AddResourceAsObject(QXNResourceType type, const std::string& tag, const TexturePtr& texture);
    bool IsReourceExist(const std::string& tag) const;
    void DeleteResource(const std::string& tag);
    void LoadResource(const std::string& tag, bool useFIFO);
    void ReleaseResource(const std::string& tag);
    bool IsResourceLoaded(const std::string& tag) const { return loadedResources.contains(tag); }
    bool TryGetLoadedResource(const std::string& tag, TexturePtr& texture);
    bool ChacheOnlyOnDemand() const { return resourcesInfo.cacheOnlyOnDemand; }
    void SetChacheOnlyOnDemand(bool onDemand);

    /// While held, the index is written once, when the last hold ends, instead of after each change.
    void HoldIndexWrites() { ++indexHolds; }
    void ReleaseIndexWrites();
    int EntryCount() const { return static_cast<int>(resourcesInfo.resources.size()); }

    int UseCount(const std::string& tag) const;
    const std::deque<std::string>& Queue() const { return cachingQueue; }

private:
    void Start();
    void OnFrame() override;
    void OnDestroy() override { WriteIndexOfDownloads(true); }
    bool IsInUse(const std::string& tag) const;
    /// The entry's file, or none when its path would leave the cache folder.
    std::optional<std::string> FileOf(const QXResources::QXResource& entry) const;
    bool HasItsObject(const std::string& tag, const QXResources::QXResource& entry) const;
    void RemoveEntry(const std::string& tag);
    /// Drops the entry's file, its place in the queue or its texture kept in memory, but not the entry.
    void ForgetObjectOf(const std::string& tag, QXResources::QXResource entry);
    void SerializeInfo();
    /// Writes the entries that downloads changed, once none runs any more, or when `now`.
    void WriteIndexOfDownloads(bool now = false);
    /// Forgets the oldest entries not in use while the index holds more than it may.
    void KeepWithinBounds();
    bool SaveTexToFile(const std::string& tag, const Texture& texture);
    /// Stores a texture under the tag; false when it is kept in memory only.
    void StoreTexture(QXNResourceType type, const std::string& tag, const TexturePtr& texture);
    void AddToCachingQueue(const std::string& tag, int tryCount);
    void RemoveFromQueue(const std::string& tag);
    /// Behind the tags already asked for, ahead of the background ones.
    void AddToCachingQueueAsDemandResource(const std::string& tag);
    void MoveToStartOfCachingQueue(const std::string& tag);
    void ResourceDownloadFail(const std::string& tag, int tryCount);
    void DownloadNextResource();
    Routine Download(QXNResourceType type, std::string tag, std::string url, int tryCount);
    Routine LoadTextureFromFile(std::string tag, std::string file);
    void Answer(const std::string& tag, const TexturePtr& texture);

    QXResources::QXResourcesInfo resourcesInfo;
    std::deque<std::string> cachingQueue;
    std::map<std::string, int, std::less<>> numberOfTry;
    bool downloadingInProgress = false;
    std::string downloadingResource;
    std::map<std::string, TexturePtr, std::less<>> loadedResources;
    std::map<std::string, int, std::less<>> loadedResourcesSemafor;
    std::map<std::string, TexturePtr, std::less<>> resourcesLoadedInMemory;
    /// Tags that callers wait for, with how many requests each must answer.
    std::map<std::string, int, std::less<>> loadingByDemand;
    int frameCounter = 0;
    int indexHolds = 0;
    bool indexChanged = false;   ///< Changed while held.
    int unwrittenDownloads = 0;  ///< Downloads stored since the index was last written.
};

/// What one background download is handed.
struct QXDownloadedResource {
    QXNResourceType type = QXNResourceType::texture;
    std::string tag, url;
    int tryCount = 0;
};

/// A smaller cache for callers of the SDK: textures kept in memory only, by tag in two kinds, fetched from an address
/// or from the application's resources. Nothing is written to the device.
class QXResourcesManager : public Component {
public:
    using ResourceLoaded = StaticEvent<QXResourceType, const std::string& /*tag*/>;
    static inline ResourceLoaded QXResorcesLoadedEvent;
    static inline ResourceLoaded FailToLoadUrlQXResourceEvent;
    static inline ResourceLoaded FailToLoadQXResourceEvent;

    static TexturePtr GetResource(QXResourceType kind, const std::string& tag);
    static TexturePtr GetResource(const std::string& tag) { return GetResource(QXResourceType::resources, tag); }
    static bool HaveResource(QXResourceType kind, const std::string& tag);
    static bool HaveResource(const std::string& tag) { return HaveResource(QXResourceType::resources, tag); }
    static void ClearResource(QXResourceType kind, const std::string& tag);
    static void ClearResource(const std::string& tag) { ClearResource(QXResourceType::resources, tag); }
    static void ClearResources(QXResourceType kind);
    static void ClearResources();
    static void TryLoadResourceFromUrl(QXResourceType kind, const std::string& tag, const std::string& url);
    static void TryLoadResourceFromUrl(const std::string& tag, const std::string& url) {
        TryLoadResourceFromUrl(QXResourceType::resources, tag, url);
    }
    static void TryLoadResourceFromPath(QXResourceType kind, const std::string& tag, const std::string& path);
    static void TryLoadResourceFromPath(const std::string& tag, const std::string& path) {
        TryLoadResourceFromPath(QXResourceType::resources, tag, path);
    }

    std::map<std::string, TexturePtr> bubbleIcons, resources;
    std::set<TexturePtr> resourcesFromAssets;  ///< Never destroyed here: the application's resources own them.

private:
    static QXResourcesManager& Instance();
    std::map<std::string, TexturePtr>& Kind(QXResourceType kind) {
        return kind == QXResourceType::bubbles ? bubbleIcons : resources;
    }
    Routine Download(QXResourceType kind, std::string tag, std::string url);
};

}  // namespace sdk
