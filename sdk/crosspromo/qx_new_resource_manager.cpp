#include "sdk/crosspromo/qx_new_resource_manager.h"

#include <cctype>
#include <stdexcept>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/net/web_request.h"
#include "platform/render/texture.h"
#include "sdk/facade/platform_quorix.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_utils.h"

namespace sdk {

namespace {

constexpr std::string_view kFolder = "QXResources";
constexpr std::string_view kIndexName = "resourcesInfo";
constexpr std::string_view kVersionLine = "version 2";

RunLocal<Ref<QXNewResourceManager>> instance;

void Debug(std::string_view text) {
    if (KVLogger::DEBUG()) KVLogger::Info(text);
}

bool IsOneLine(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

/// The cache file of a tag: its letters, digits, dots, dashes and underscores as they are, every other byte as "%XX",
/// so that an app id with spaces or bytes that are no UTF-8 still names a plain file.
std::string FileNameOf(std::string_view tag) {
    std::string name;
    for (const unsigned char c : tag) {
        if (std::isalnum(c) && c < 0x80) {
            name += static_cast<char>(c);
        } else if (c == '.' || c == '-' || c == '_') {
            name += static_cast<char>(c);
        } else {
            name += fmt::format("%{:02X}", c);
        }
    }
    return name;
}

}  // namespace

// ---- The index file

bool QXResources::QXResourcesInfo::Serialize(const std::string& path) const {
    std::string text = std::string(cacheOnlyOnDemand ? "1" : "0") + "\n" + std::string(kVersionLine) + "\n";
    text += std::to_string(resources.size()) + "\n";
    for (const auto& [tag, entry] : resources) {
        if (!IsOneLine(tag) || !IsOneLine(entry.path)) return false;
        text += fmt::format("{}\n{}\n{}\n{}\n", tag, static_cast<int>(entry.type), static_cast<int>(entry.place),
                            entry.path);
    }
    const FileResult written = WriteFileAtomically(path, text);
    if (!written) Log::Error("{}", written.error);
    return static_cast<bool>(written);
}

bool QXResources::QXResourcesInfo::DeserializeAndLoad(const std::string& path) {
    resources = {};
    try {
        const std::optional<std::string> text = ReadFile(path);
        if (!text) throw std::runtime_error("the index cannot be read");
        std::vector<std::string> lines = Split(*text, '\n');
        size_t next = 0;
        const auto line = [&]() -> const std::string& {
            if (next >= lines.size()) throw std::runtime_error("the index ends early");
            return lines[next++];
        };
        const auto number = [&]() {
            const std::optional<int> value = TryParseInt(line());
            if (!value || *value < 0) throw std::runtime_error("a number of the index does not read");
            return *value;
        };
        const std::string& flag = line();
        if (flag.empty()) throw std::runtime_error("the first line is empty");
        cacheOnlyOnDemand = flag[0] == '1';
        if (line() != kVersionLine) return true;
        const int count = number();
        for (int i = 0; i < count; ++i) {
            std::string tag = line();
            QXResource entry;
            entry.type = static_cast<QXNResourceType>(number());
            entry.place = static_cast<QXNResourcePlace>(number());
            entry.path = line();
            if (resources.contains(tag)) throw std::runtime_error("a tag stands twice: " + tag);
            resources[std::move(tag)] = std::move(entry);
        }
        return true;
    } catch (const std::exception& failure) {
        Log::Info("Exception during deserialize and load {}", failure.what());
        resources = {};
        return false;
    }
}

// ---- First use

Ref<QXNewResourceManager> QXNewResourceManager::Instance() {
    if (!*instance) {
        const Ref<Object> facade = Quorix::Instance() ? Ref<Object>(&Quorix::Instance()->Owner()) : nullptr;
        Object& object = Object::Create("QXNewResourceManager", facade);
        if (!facade) object.KeepAcrossScenes();
        QXNewResourceManager& manager = object.Add<QXNewResourceManager>();
        *instance = Ref<QXNewResourceManager>(&manager);
        manager.Start();
    }
    return *instance;
}

std::string QXNewResourceManager::ResourcesPath() { return (Path(QXUtils::PersistentDataPath()) / kFolder).string(); }

bool QXNewResourceManager::IsSafeTag(std::string_view tag) {
    return !tag.empty() && IsOneLine(tag) && tag.find_first_of("/\\") == std::string_view::npos && tag != "." &&
           tag != ".." && tag.find('\0') == std::string_view::npos && tag != kIndexName;
}

void QXNewResourceManager::Start() {
    const std::string folder = ResourcesPath();
    if (!FolderExists(folder)) (void)MakeFolders(folder);
    const std::string index = (Path(folder) / kIndexName).string();
    if (!FileExists(index)) {
        resourcesInfo.cacheOnlyOnDemand = true;
        return;
    }
    if (!resourcesInfo.DeserializeAndLoad(index)) {
        resourcesInfo.cacheOnlyOnDemand = false;
        return DownloadNextResource();
    }
    // Entries that a broken or hostile index points outside the folder are forgotten.
    std::vector<std::string> unsafe;
    for (const auto& [tag, entry] : resourcesInfo.resources) {
        if (!IsSafeTag(tag) || (entry.place == QXNResourcePlace::normal_file && !FileOf(entry))) unsafe.push_back(tag);
    }
    for (const std::string& tag : unsafe) resourcesInfo.resources.erase(tag);
    for (const auto& [tag, entry] : resourcesInfo.resources) {
        if (entry.place == QXNResourcePlace::url) AddToCachingQueue(tag, 0);
    }
    if (!resourcesInfo.cacheOnlyOnDemand) DownloadNextResource();
}

// ---- Registering

bool QXNewResourceManager::IsInUse(const std::string& tag) const {
    return loadedResources.contains(tag) && !(downloadingInProgress && downloadingResource == tag);
}

std::optional<std::string> QXNewResourceManager::FileOf(const QXResources::QXResource& entry) const {
    std::string_view relative = entry.path;
    if (relative.starts_with('/')) relative.remove_prefix(1);
    if (!IsSafeTag(relative)) return std::nullopt;
    const std::optional<Path> joined = SafeJoin(ResourcesPath(), relative);
    return joined ? std::optional<std::string>(joined->string()) : std::nullopt;
}

bool QXNewResourceManager::HasItsObject(const std::string& tag, const QXResources::QXResource& entry) const {
    if (entry.place != QXNResourcePlace::normal_file) return true;
    if (resourcesLoadedInMemory.contains(tag)) return true;
    const std::optional<std::string> file = FileOf(entry);
    return file && FileExists(*file);
}

bool QXNewResourceManager::IsReourceExist(const std::string& tag) const {
    const QXResources::QXResource* entry = resourcesInfo.resources.Find(tag);
    return entry && HasItsObject(tag, *entry);
}

bool QXNewResourceManager::AddResourceFromInternet(QXNResourceType type, const std::string& tag, const std::string& url,
                                                   bool reloadIfExist) {
    if (!IsSafeTag(tag) || !IsOneLine(url)) {
        Debug("QXNewResourcesManager REFUSES THE TAG " + tag);
        return false;
    }
    if (IsInUse(tag)) {
        Debug("QXNewResourcesManager RESOURCE " + tag + " IS IN USE, ADDING RESOURCE IMPOSSIBLE");
        return false;
    }
    if (const QXResources::QXResource* entry = resourcesInfo.resources.Find(tag)) {
        // An entry whose file has gone counts as absent, so that registering fetches it again.
        if (entry->place == QXNResourcePlace::normal_file && !reloadIfExist && HasItsObject(tag, *entry)) {
            Debug("QXNewResourcesManager RESOURCE " + tag + " IS EXIST AND NO NEED TO DOWNLOAD HIM AGAIN");
            return true;
        }
        // The entry keeps its place in the index: taking it out and appending it again would cost the whole index.
        ForgetObjectOf(tag, *entry);
    }
    resourcesInfo.resources[tag] = {type, QXNResourcePlace::url, url};
    AddToCachingQueue(tag, 0);
    if (!resourcesInfo.cacheOnlyOnDemand) DownloadNextResource();
    SerializeInfo();
    return true;
}

void QXNewResourceManager::AddResourceFromKalder(QXNResourceType type, const std::string& tag,
                                                 const std::string& resourcePath) {
    if (!IsSafeTag(tag) || !IsOneLine(resourcePath)) return Debug("QXNewResourcesManager REFUSES THE TAG " + tag);
    if (IsInUse(tag)) return Debug("QXNewResourcesManager RESOURCE " + tag + " IS IN USE, ADDING RESOURCE IMPOSSIBLE");
    if (resourcesInfo.resources.contains(tag)) RemoveEntry(tag);
    resourcesInfo.resources[tag] = {type, QXNResourcePlace::kalder_resource, resourcePath};
    SerializeInfo();
}

void QXNewResourceManager::AddResourceAsObject(QXNResourceType type, const std::string& tag,
                                               const TexturePtr& texture) {
    if (!IsSafeTag(tag)) return Debug("QXNewResourcesManager REFUSES THE TAG " + tag);
    if (!texture) {
        return Debug("QXNewResourcesManager RESOURCE " + tag +
                     " HAVE TYPE THAT IS NOT RECOGNIZED, QX WILL NOT ADD THIS RESOURCE");
    }
    if (IsInUse(tag)) return Debug("QXNewResourcesManager RESOURCE " + tag + " IS IN USE, ADDING RESOURCE IMPOSSIBLE");
    if (resourcesInfo.resources.contains(tag)) RemoveEntry(tag);
    StoreTexture(type, tag, texture);
    SerializeInfo();
}

void QXNewResourceManager::StoreTexture(QXNResourceType type, const std::string& tag, const TexturePtr& texture) {
    if (!SaveTexToFile(tag, *texture)) {
        Debug("RESOURCE '" + tag + "' CAN'T BE SAVED on disk! Keeping in MEMORY.");
        resourcesLoadedInMemory[tag] = texture;
    }
    resourcesInfo.resources[tag] = {type, QXNResourcePlace::normal_file, "/" + FileNameOf(tag)};
}

bool QXNewResourceManager::SaveTexToFile(const std::string& tag, const Texture& texture) {
    const std::optional<std::string> file =
        FileOf({QXNResourceType::texture, QXNResourcePlace::normal_file, "/" + FileNameOf(tag)});
    if (!file) return false;
    const std::vector<uint8_t> png = texture.EncodePng();
    const FileResult written = WriteFileAtomically(*file, ByteView(png.data(), png.size()));
    if (!written) Log::Error("Exception saving texture! {}", written.error);
    return static_cast<bool>(written);
}

void QXNewResourceManager::DeleteResource(const std::string& tag) {
    if (!resourcesInfo.resources.contains(tag)) {
        return Debug("QXNewResourcesManager RESOURCE " + tag + " IS NOT EXIST, DELETING RESOURCE IMPOSSIBLE");
    }
    if (IsInUse(tag))
        return Debug("QXNewResourcesManager RESOURCE " + tag + " IS IN USE, DELETING RESOURCE IMPOSSIBLE");
    RemoveEntry(tag);
    SerializeInfo();
}

void QXNewResourceManager::RemoveEntry(const std::string& tag) {
    ForgetObjectOf(tag, *resourcesInfo.resources.Find(tag));
    resourcesInfo.resources.erase(tag);
}

void QXNewResourceManager::ForgetObjectOf(const std::string& tag, QXResources::QXResource entry) {
    if (resourcesLoadedInMemory.erase(tag) > 0) return;
    if (entry.place == QXNResourcePlace::normal_file) {
        if (const std::optional<std::string> file = FileOf(entry)) (void)RemoveFile(*file);
    } else if (entry.place == QXNResourcePlace::url) {
        RemoveFromQueue(tag);
    }
}

void QXNewResourceManager::ReleaseIndexWrites() {
    if (indexHolds == 0 || --indexHolds > 0 || !std::exchange(indexChanged, false)) return;
    SerializeInfo();
}

void QXNewResourceManager::KeepWithinBounds() {
    std::vector<std::string> oldest;
    int excess = EntryCount() - kMostEntries;
    for (const auto& [tag, entry] : resourcesInfo.resources) {
        if (excess <= 0) break;
        if (IsInUse(tag) || tag == downloadingResource) continue;
        oldest.push_back(tag);
        --excess;
    }
    for (const std::string& tag : oldest) RemoveEntry(tag);
}

void QXNewResourceManager::SerializeInfo() {
    KeepWithinBounds();
    if (indexHolds > 0) {
        indexChanged = true;
        return;
    }
    unwrittenDownloads = 0;
    if (!resourcesInfo.Serialize((Path(ResourcesPath()) / kIndexName).string())) {
        KVLogger::Warning("ERROR WHILE RESOURCES SERIALIZATION");
    }
}

void QXNewResourceManager::WriteIndexOfDownloads(bool now) {
    if (unwrittenDownloads == 0) return;
    if (now || !downloadingInProgress || unwrittenDownloads >= kDownloadsPerIndexWrite) SerializeInfo();
}

void QXNewResourceManager::SetChacheOnlyOnDemand(bool onDemand) {
    resourcesInfo.cacheOnlyOnDemand = onDemand;
    if (!onDemand) DownloadNextResource();
}

// ---- Loading

int QXNewResourceManager::UseCount(const std::string& tag) const {
    const auto found = loadedResourcesSemafor.find(tag);
    return found == loadedResourcesSemafor.end() ? 0 : found->second;
}

void QXNewResourceManager::Answer(const std::string& tag, const TexturePtr& texture) {
    loadedResources[tag] = texture;
    ++loadedResourcesSemafor[tag];
    ResourceLoadedEvent->Raise(tag, texture);
}

void QXNewResourceManager::LoadResource(const std::string& tag, bool useFIFO) {
    Debug("LoadResource: " + tag);
    const QXResources::QXResource* found = resourcesInfo.resources.Find(tag);
    if (!found) {
        Debug("DON'T HAVE RESOURCE: " + tag);
        return FailToLoadResourceEvent->Raise(tag);
    }
    const QXResources::QXResource entry = *found;
    if (const auto loaded = loadedResources.find(tag); loaded != loadedResources.end()) {
        const TexturePtr texture = loaded->second;
        return Answer(tag, texture);
    }
    if (const auto kept = resourcesLoadedInMemory.find(tag); kept != resourcesLoadedInMemory.end()) {
        const TexturePtr texture = kept->second;
        return Answer(tag, texture);
    }
    switch (entry.place) {
        case QXNResourcePlace::kalder_resource: {
            const TexturePtr texture = Resources::Load<Texture>(entry.path);
            return texture ? Answer(tag, texture) : FailToLoadResourceEvent->Raise(tag);
        }
        case QXNResourcePlace::normal_file: {
            const std::optional<std::string> file = FileOf(entry);
            if (entry.type != QXNResourceType::texture || !file) break;
            StartRoutine(LoadTextureFromFile(tag, *file));
            return;
        }
        case QXNResourcePlace::url: {
            if (useFIFO) {
                AddToCachingQueueAsDemandResource(tag);
            } else {
                MoveToStartOfCachingQueue(tag);
            }
            numberOfTry[tag] = 0;
            ++loadingByDemand[tag];
            return DownloadNextResource();
        }
    }
    Debug("QXNewResourceManager CAN'T LOAD RESOURCE " + tag);
    FailToLoadResourceEvent->Raise(tag);
}

bool QXNewResourceManager::TryGetLoadedResource(const std::string& tag, TexturePtr& texture) {
    const QXResources::QXResource* entry = resourcesInfo.resources.Find(tag);
    if (!entry) {
        Debug("QXNewResourcesManager DON'T HAVE RESOURCE " + tag);
        return false;
    }
    if (const auto loaded = loadedResources.find(tag); loaded != loadedResources.end()) {
        texture = loaded->second;
        ++loadedResourcesSemafor[tag];
        return true;
    }
    if (entry->place != QXNResourcePlace::kalder_resource) return false;
    texture = Resources::Load<Texture>(entry->path);
    if (!texture) return false;
    loadedResources[tag] = texture;
    loadedResourcesSemafor[tag] = 1;
    return true;
}

Routine QXNewResourceManager::LoadTextureFromFile(std::string tag, std::string file) {
    if (!FileExists(file)) {
        FailToLoadResourceEvent->Raise(tag);
        co_return;
    }
    const auto request = WebRequest::ReadFile(file);
    co_await request;
    const TexturePtr texture = request->Succeeded() ? Texture::Decode(AsBytes(request->Body())) : nullptr;
    if (!texture) {
        FailToLoadResourceEvent->Raise(tag);
        co_return;
    }
    texture->SetWrap(TextureWrap::Clamp);
    // A second load of the same file that finished first already holds the tag: the newer texture takes its place.
    Answer(tag, texture);
}

void QXNewResourceManager::ReleaseResource(const std::string& tag) {
    const auto count = loadedResourcesSemafor.find(tag);
    if (count == loadedResourcesSemafor.end()) return;
    if (--count->second >= 1) return;
    // The texture itself lives on while anyone else holds it.
    loadedResources.erase(tag);
    loadedResourcesSemafor.erase(count);
}

// ---- Downloading

void QXNewResourceManager::AddToCachingQueue(const std::string& tag, int tryCount) {
    const QXResources::QXResource* entry = resourcesInfo.resources.Find(tag);
    if (entry && entry->type != QXNResourceType::texture) {
        return Debug("QXNewResourcesManager RESOURCE " + tag + " HAVE TYPE NOT SUPPORTED TO DOWNLOAD");
    }
    auto at = cachingQueue.end();
    while (at != cachingQueue.begin()) {
        const auto before = std::prev(at);
        const auto count = numberOfTry.find(*before);
        if ((count == numberOfTry.end() ? 0 : count->second) <= tryCount) break;
        at = before;
    }
    cachingQueue.insert(at, tag);
    numberOfTry[tag] = tryCount;
}

void QXNewResourceManager::RemoveFromQueue(const std::string& tag) {
    if (const auto found = std::ranges::find(cachingQueue, tag); found != cachingQueue.end()) cachingQueue.erase(found);
    numberOfTry.erase(tag);
}

void QXNewResourceManager::DownloadNextResource() {
    if (cachingQueue.empty() || downloadingInProgress) return;
    const std::string tag = cachingQueue.front();
    cachingQueue.pop_front();
    const auto count = numberOfTry.find(tag);
    const int tryCount = count == numberOfTry.end() ? 0 : count->second;
    numberOfTry.erase(tag);
    const QXResources::QXResource* entry = resourcesInfo.resources.Find(tag);
    if (!entry || entry->place != QXNResourcePlace::url) return DownloadNextResource();
    StartRoutine(Download(entry->type, tag, entry->path, tryCount));
}

Routine QXNewResourceManager::Download(QXNResourceType type, std::string tag, std::string url, int tryCount) {
    downloadingInProgress = true;
    downloadingResource = tag;
    Debug("QXNewResourcesManager START DOWNLOAD RESOURCE " + tag);
    const auto request = WebRequest::Get(url);
    co_await request;
    const TexturePtr texture =
        request->Succeeded() && type == QXNResourceType::texture ? Texture::Decode(AsBytes(request->Body())) : nullptr;
    if (!texture) {
        ResourceDownloadFail(tag, tryCount);
        co_return;
    }
    const bool stillRegistered = resourcesInfo.resources.contains(tag);
    if (stillRegistered) {
        StoreTexture(type, tag, texture);
        ++unwrittenDownloads;
    }
    downloadingInProgress = false;
    downloadingResource.clear();
    Debug("ResourceDownloadComplete: " + tag + " - " + url);
    if (const auto waiting = loadingByDemand.find(tag); waiting != loadingByDemand.end()) {
        const int requests = waiting->second;
        loadingByDemand.erase(waiting);
        // One use for each request answered.
        for (int i = 0; i < requests; ++i) Answer(tag, texture);
    }
    if (!resourcesInfo.cacheOnlyOnDemand || (!cachingQueue.empty() && loadingByDemand.contains(cachingQueue.front()))) {
        DownloadNextResource();
    }
    WriteIndexOfDownloads();
}

void QXNewResourceManager::AddToCachingQueueAsDemandResource(const std::string& tag) {
    RemoveFromQueue(tag);
    const auto firstOther = std::ranges::find_if(
        cachingQueue, [&](const std::string& queued) { return !loadingByDemand.contains(queued); });
    cachingQueue.insert(firstOther, tag);
}

void QXNewResourceManager::MoveToStartOfCachingQueue(const std::string& tag) {
    RemoveFromQueue(tag);
    cachingQueue.push_front(tag);
}

void QXNewResourceManager::ResourceDownloadFail(const std::string& tag, int tryCount) {
    downloadingInProgress = false;
    downloadingResource.clear();
    if (KVLogger::DEBUG()) Log::Warning("QXNewResourcesManager WARNING DOWNLOAD RESOURCE {}", tag);
    const int waiting = loadingByDemand.contains(tag) ? loadingByDemand[tag] : 0;
    loadingByDemand.erase(tag);
    for (int i = 0; i < waiting; ++i) FailToLoadResourceEvent->Raise(tag);
    if (resourcesInfo.resources.contains(tag)) AddToCachingQueue(tag, tryCount + 1);
    WriteIndexOfDownloads();
    if (cachingQueue.empty()) return;
    // Failed entries wait for the next background attempt or for a caller, not for the next frame; one that has not
    // failed yet goes on at once when caching is automatic.
    const std::string& next = cachingQueue.front();
    const auto failures = numberOfTry.find(next);
    const bool hasFailed = failures != numberOfTry.end() && failures->second > 0;
    if (loadingByDemand.contains(next) || (!resourcesInfo.cacheOnlyOnDemand && !hasFailed)) DownloadNextResource();
}

void QXNewResourceManager::OnFrame() {
    if (++frameCounter <= WAIT_BEFORE_NEXT_CACHE) return;
    frameCounter = 0;
    if (!resourcesInfo.cacheOnlyOnDemand && ToUpper(Quorix::GetRemoteParameter("QXNRM_AUTOMATIC_CACHE")) != "FALSE") {
        DownloadNextResource();
    }
}

REGISTER(QXNewResourceManager, Component) {}

// ---- QXResourcesManager

namespace {

RunLocal<Ref<QXResourcesManager>> memoryCache;

}  // namespace

QXResourcesManager& QXResourcesManager::Instance() {
    if (!*memoryCache) {
        const Ref<PlatformQuorix> platform = Quorix::Platform().As<PlatformQuorix>();
        Object& object = Object::Create("QXResourcesManager", platform ? Ref<Object>(&platform->Owner()) : nullptr);
        if (!platform) object.KeepAcrossScenes();
        *memoryCache = object.Add<QXResourcesManager>();
    }
    return **memoryCache;
}

TexturePtr QXResourcesManager::GetResource(QXResourceType kind, const std::string& tag) {
    const auto& textures = Instance().Kind(kind);
    const auto found = textures.find(tag);
    return found == textures.end() ? nullptr : found->second;
}

bool QXResourcesManager::HaveResource(QXResourceType kind, const std::string& tag) {
    return Instance().Kind(kind).contains(tag);
}

void QXResourcesManager::ClearResource(QXResourceType kind, const std::string& tag) {
    QXResourcesManager& cache = Instance();
    auto& textures = cache.Kind(kind);
    const auto found = textures.find(tag);
    if (found == textures.end()) return;
    // A texture of the application's resources only leaves the set; the rest go with their last holder.
    cache.resourcesFromAssets.erase(found->second);
    textures.erase(found);
}

void QXResourcesManager::ClearResources(QXResourceType kind) {
    auto& textures = Instance().Kind(kind);
    while (!textures.empty()) ClearResource(kind, textures.begin()->first);
}

void QXResourcesManager::ClearResources() {
    ClearResources(QXResourceType::bubbles);
    ClearResources(QXResourceType::resources);
}

void QXResourcesManager::TryLoadResourceFromUrl(QXResourceType kind, const std::string& tag, const std::string& url) {
    if (HaveResource(kind, tag)) return QXResorcesLoadedEvent->Raise(kind, tag);
    QXResourcesManager& cache = Instance();
    cache.StartRoutine(cache.Download(kind, tag, url));
}

Routine QXResourcesManager::Download(QXResourceType kind, std::string tag, std::string url) {
    Debug("DOwnload icon=" + url);
    const auto request = WebRequest::Get(url);
    co_await request;
    const TexturePtr texture = request->Succeeded() ? Texture::Decode(AsBytes(request->Body())) : nullptr;
    if (!texture) {
        Log::Warning("WARNING QXResourcesManager : problem with connections");
        co_return FailToLoadUrlQXResourceEvent->Raise(kind, tag);
    }
    Kind(kind)[tag] = texture;
    QXResorcesLoadedEvent->Raise(kind, tag);
}

void QXResourcesManager::TryLoadResourceFromPath(QXResourceType kind, const std::string& tag, const std::string& path) {
    if (HaveResource(kind, tag)) return QXResorcesLoadedEvent->Raise(kind, tag);
    const TexturePtr texture = Resources::Load<Texture>(path);
    if (!texture) return FailToLoadQXResourceEvent->Raise(kind, tag);
    QXResourcesManager& cache = Instance();
    cache.Kind(kind)[tag] = texture;
    cache.resourcesFromAssets.insert(texture);
    QXResorcesLoadedEvent->Raise(kind, tag);
}

REGISTER(QXResourcesManager, Component) {}

}  // namespace sdk
