/*
 * Finds files in the data folder and turns them into shared assets, text, bytes and parsed JSON.
 * `Load` asks the asset cache first, then the type's own loader or `LoadFromJson`, which draws on
 * the cache of parsed files. Both caches hold shared pointers, so what a caller holds outlives
 * `ReleaseUnused`. A missing file is not remembered and is looked for again at the next call.
 */
#include "platform/resources/resources.h"

#include <algorithm>
#include <map>

#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/reflect/register.h"
#include "platform/resources/authored_json.h"
#include "platform/scene/engine_loop.h"

namespace platform {
namespace {

// The type is part of the key, so one path loaded as two types gives two assets.
RunLocal<std::map<std::pair<const Type*, std::string>, std::shared_ptr<void>>> loadedAssets;
RunLocal<std::map<std::string, std::shared_ptr<const Json>, std::less<>>> parsedFiles;

std::shared_ptr<void> LoadFromJson(const Type& type, std::string_view path) {
    const auto file = Resources::LoadJson(path);
    if (!file) return nullptr;
    std::shared_ptr<void> asset = type.CreateShared();
    try {
        // A copy, because the parsed file is cached and shared, while the substitution changes its
        // JSON in place.
        Json json = *file;
        SubstituteParameters(json, {});
        ReadJson(type, asset.get(), json);
    } catch (const Fault& fault) {
        Fail("{}.json: {}", path, fault.what());
    }
    return asset;
}

}  // namespace

std::shared_ptr<void> Resources::Load(const Type& type, std::string_view path) {
    auto key = std::pair(&type, std::string(path));
    if (const auto found = loadedAssets->find(key); found != loadedAssets->end()) return found->second;

    std::shared_ptr<void> asset = type.load ? type.load(type, key.second) : LoadFromJson(type, path);
    if (!asset) return nullptr;
    if (type.toAsset) {
        std::string& name = type.toAsset(asset.get())->name;
        // A name set by the loader or the JSON is kept. In a path without "/" `find_last_of` gives
        // `npos`, and adding 1 wraps to 0, so the whole path becomes the name.
        if (name.empty()) name = path.substr(path.find_last_of('/') + 1);
    }
    loadedAssets->emplace(std::move(key), asset);
    return asset;
}

std::shared_ptr<void> Resources::Require(const Type& type, std::string_view path) {
    std::shared_ptr<void> asset = Load(type, path);
    if (!asset) Fail("there is no {} at '{}'", type.Describe(), path);
    return asset;
}

std::optional<Path> Resources::FindFile(std::string_view path, std::string_view extension) {
    const auto file = SafeJoin(Engine::Options().dataFolder, std::string(path).append(extension));
    if (!file || FileExists(*file)) return file;
    if (!extension.empty()) return std::nullopt;
    for (Path& candidate : ListFiles(file->parent_path())) {
        // With no extension given, "Bell" finds "Bell.ogg".
        if (candidate.stem() == file->filename()) return std::move(candidate);
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string_view extension) {
    const auto file = FindFile(path, extension);
    return file ? ReadFile(*file) : std::nullopt;
}

std::optional<Bytes> Resources::LoadBytes(std::string_view path, std::string_view extension) {
    const auto file = FindFile(path, extension);
    return file ? ReadBytes(*file) : std::nullopt;
}

std::shared_ptr<const Json> Resources::LoadJson(std::string_view path) {
    if (const auto found = parsedFiles->find(path); found != parsedFiles->end()) return found->second;
    const auto text = LoadText(path, ".json");
    if (!text) return nullptr;
    try {
        return parsedFiles->emplace(path, std::make_shared<const Json>(Json::Parse(*text))).first->second;
    } catch (const Fault& fault) {
        Fail("{}.json: {}", path, fault.what());
    }
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> names;
    if (const auto path = SafeJoin(Engine::Options().dataFolder, folder)) {
        for (const Path& file : ListFiles(*path)) names.push_back(file.stem());
    }
    std::ranges::sort(names);
    // `unique` drops only equal neighbours, so the sort must come first. Files that differ in
    // extension alone become one name.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// A count of 1 means that only the cache holds the asset. A texture visited before the material
// that uses it still counts 2 in the first round, and 1 in the second.
void Resources::ReleaseUnused() {
    parsedFiles->clear();
    // Letting go of one asset can leave another unused, as a material does its texture.
    while (std::erase_if(*loadedAssets, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) continue;
}

REGISTER(Asset) { FIELDS(name); }

}  // namespace platform
