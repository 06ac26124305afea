/*
 * Owns a temporary folder for as long as the object lives.
 */
#pragma once

#include <cstdlib>

#include "platform/core/fault.h"
#include "platform/core/files.h"

namespace platform {

/// A new empty folder that is removed with this object.
class TempFolder {
public:
    TempFolder() {
        std::string name = std::filesystem::temp_directory_path() / "kalder-test-XXXXXX";
        // mkdtemp writes the folder's final name over the X's in this buffer, so `name` may be
        // stored only afterwards.
        if (!mkdtemp(name.data())) Fail("cannot make {}", name);
        path_ = name;
    }
    TempFolder(const TempFolder&) = delete;
    ~TempFolder() { RemoveFolder(path_); }

    const Path& GetPath() const { return path_; }
    operator const Path&() const { return path_; }
    Path operator/(const char* name) const { return path_ / name; }

private:
    Path path_;
};

}  // namespace platform
