/*
 * Loads the JSON files of a data folder through the platform's engine and collects what fails.
 * CheckData keeps an Engine alive while Check tries each file as a scene or prefab, as an asset of
 * its class, or else as plain JSON. An exception ends the check of its own file only, so a file
 * adds at most one message.
 */
#include "tools/bake/core/data_check.h"

#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/engine.h"
#include "tools/bake/core/fingerprints.h"
#include "tools/bake/documents/level.h"

namespace tools {
namespace {

using namespace platform;

constexpr std::string_view kJson = ".json";

// A class with the file's own name wins if it is an asset. Otherwise the first entry of the table
// whose start matches decides, and null means plain JSON.
const Type* ClassOfAsset(std::string_view resource) {
    const Type* namesake = Registry::Find(resource.substr(resource.rfind('/') + 1));
    if (namesake && namesake->isAsset) return namesake;

    const std::shared_ptr<const Json> classes = Resources::LoadJson("Settings/AssetClasses");
    if (!classes) return nullptr;
    for (const auto& [start, name] : classes->AsObject()) {
        if (!resource.starts_with(start)) continue;
        const Type* type = Registry::Find(name.AsText());
        if (!type) Fail("Settings/AssetClasses.json: {}: unknown class '{}'", start, name.AsText());
        return type;
    }
    return nullptr;
}

void Check(const std::string& resource) {
    if (resource.starts_with("Scenes/") || resource.starts_with("Prefabs/")) {
        Scenes::Check(resource);
    } else if (const Type* type = ClassOfAsset(resource)) {
        Resources::Require(*type, resource);
    } else {
        Resources::LoadJson(resource);
    }
}

}  // namespace

std::vector<std::string> CheckData(const Path& dataFolder) {
    const Path profile = dataFolder.string() + ".profile";
    std::vector<std::string> errors;
    {
        // The inner scope ends the engine before its profile folder is removed.
        const Engine engine({.dataFolder = dataFolder, .profileFolder = profile, .steppedClock = true});
        for (const std::string& file : FilesBelow(dataFolder)) {
            try {
                if (file.ends_with(kJson)) Check(file.substr(0, file.size() - kJson.size()));
                if (IsLevelFile(file)) CheckLevelFile(file);
            } catch (const std::exception& error) {
                const std::string_view text = error.what();
                errors.push_back(text.starts_with(file) ? std::string(text) : fmt::format("{}: {}", file, text));
            }
        }
    }
    RemoveFolder(profile);
    return errors;
}

}  // namespace tools
