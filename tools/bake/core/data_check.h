#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

/// Loads every scene, template and JSON asset of a data folder as the game would, without running any hook. Gives one
/// line for each that names an unknown class, field, layer, reference or resource. It starts an engine of its own.
///
/// An asset is read as the class that its file is named after, or else as the one that `Settings/AssetClasses` gives
/// for the start of its path. Any other JSON file only has to be well formed.
std::vector<std::string> CheckData(const std::filesystem::path& dataFolder);

}  // namespace tools
