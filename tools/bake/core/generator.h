#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include "tools/bake/core/job.h"

namespace tools {

/// Turns each recipe `content/**/<Name>.<kind>.json` into data files. Defining one at namespace scope registers it:
///
///     void BakeSign(Job& job) { job.Write(job.Name() + ".png", Paint(job.Root()["text"].Text())); }
///     const Generator kSign("sign", &BakeSign);
///
/// What it writes may depend only on what it reads through its `Job`, and on its own code.
class Generator {
public:
    enum class Threading {
        Parallel,  ///< Shares no state with other jobs.
        Alone,     ///< Runs on the main thread while nothing else does: for a generator that starts an engine.
    };

    Generator(std::string kind, void (*bake)(Job&), Threading threading = Threading::Parallel,
              std::source_location where = std::source_location::current());

    /// The generator of a kind of recipe, or null.
    static const Generator* Find(std::string_view kind);

    const std::string kind;
    void (*const bake)(Job&);
    const Threading threading;
    const std::string sourceFile;  ///< Where it is defined, relative to the repository.
};

}  // namespace tools
