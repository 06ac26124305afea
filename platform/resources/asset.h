#pragma once

#include <string>

namespace platform {

/// Base of what is loaded by path and shared by all who use it: meshes, materials, sounds, settings. An authored
/// `shared_ptr` to one is written as its path, or in place as a JSON object; a copied object shares it.
class Asset {
public:
    virtual ~Asset() = default;

    /// The last part of the path it was loaded from, unless somebody has named it otherwise.
    std::string name;
};

}  // namespace platform
