#pragma once

#include <filesystem>
#include <optional>

#include "platform/reflect/type_of.h"
#include "platform/resources/asset.h"

namespace platform {

/// The game's own data. A resource's path is its path in the data folder without the extension, as in
/// "Configuration/Races". No path leads outside that folder.
class Resources {
public:
    /// The asset at a path, loaded once and then shared; null when there is none. A malformed one is a fault. A class
    /// without a loader of its own is read from JSON, member by member.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(TypeOf<T>(), path));
    }

    /// As `Load`, but a missing asset is a fault.
    template <class T>
    static std::shared_ptr<T> Require(std::string_view path) {
        return std::static_pointer_cast<T>(Require(TypeOf<T>(), path));
    }

    static std::shared_ptr<void> Load(const Type& type, std::string_view path);
    static std::shared_ptr<void> Require(const Type& type, std::string_view path);

    /// The file of a resource. `extension` is like ".png"; left empty, any will do, and so does a path that has its
    /// own.
    static std::optional<std::filesystem::path> FindFile(std::string_view path, std::string_view extension = {});
    static std::optional<std::string> LoadText(std::string_view path, std::string_view extension = {});
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path, std::string_view extension = {});

    /// The parsed ".json" file of a resource; null when there is none. Bad JSON is a fault that names the file.
    static std::shared_ptr<const Json> LoadJson(std::string_view path);

    /// The names, without extension and sorted, of the resources that lie directly in a folder.
    static std::vector<std::string> List(std::string_view folder);

    /// Lets go of the loaded assets that nobody else holds.
    static void ReleaseUnused();
};

}  // namespace platform
