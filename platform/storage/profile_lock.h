#pragma once

#include <filesystem>

namespace platform {

/// Claims a profile folder for this game while it lives, so that two games never write over each other's progress.
/// The system drops the claim when the process ends, however it ends.
class ProfileLock {
public:
    /// Makes the folder when it is missing, and tries once to claim it.
    explicit ProfileLock(const std::filesystem::path& folder);
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    ~ProfileLock();

    /// Whether another game holds the profile: say so and exit. False for a folder that cannot be made or locked.
    bool InUseElsewhere() const { return inUseElsewhere_; }

private:
    int descriptor_ = -1;
    bool inUseElsewhere_ = false;
};

}  // namespace platform
