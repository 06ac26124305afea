#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/bake/core/fingerprints.h"

namespace tools {

/// What one content file was last baked from, and into.
struct BakeRecord {
    Fingerprint code = 0;  ///< Of its generator; 0 for a plain copy.
    std::map<std::string, Fingerprint> inputs;
    std::vector<std::string> outputs;

    bool operator==(const BakeRecord&) const = default;
};

/// The records by content file.
using Manifest = std::map<std::string, BakeRecord>;

/// A missing or damaged manifest reads as empty, so everything is baked again.
Manifest LoadManifest(const std::filesystem::path& file);
void SaveManifest(const std::filesystem::path& file, const Manifest& manifest);

}  // namespace tools
