#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bake/core/fingerprints.h"
#include "tools/bake/core/recipe.h"

namespace tools {

/// One run of a generator on one recipe. All reading and writing goes through here, which is how the next bake knows
/// whether to run it again. Report bad content with `Recipe::Refuse` or `Fail`; the bake adds the recipe's file.
class Job {
public:
    Job(std::filesystem::path contentFolder, std::string recipeFile, std::string name);

    /// The recipe's resource path: "Models/Bench" for content/Models/Bench.model.json.
    const std::string& Name() const { return name_; }
    /// The last name of that path: "Bench".
    std::string ShortName() const;
    /// The whole recipe.
    const Recipe& Root();

    /// The bytes of a file, by its path under content/ or by an absolute path (a system font).
    std::string Read(const std::string& file);
    /// Another JSON file under content/.
    Recipe ReadRecipe(const std::string& file);
    /// The files in and below a folder of content/, sorted, as paths that `Read` takes.
    std::vector<std::string> List(const std::string& folder);

    /// Makes a data file, by its path under the data folder, with its extension. Nothing is written if the job fails.
    void Write(const std::string& file, std::string bytes);

    /// What was read, by the names that `FingerprintOfInput` takes.
    const std::map<std::string, Fingerprint>& Inputs() const { return inputs_; }
    const std::map<std::string, std::string>& Outputs() const { return outputs_; }

private:
    std::filesystem::path contentFolder_;
    std::string recipeFile_;
    std::string name_;
    std::optional<Recipe> root_;
    std::map<std::string, Fingerprint> inputs_;
    std::map<std::string, std::string> outputs_;
};

}  // namespace tools
