#include "platform/storage/profile_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

ProfileLock::ProfileLock(const std::filesystem::path& folder) {
    std::error_code ignored;  // The stored settings report an unusable folder.
    std::filesystem::create_directories(folder, ignored);
    // Locking the folder itself needs no right to write, and leaves no file behind.
    descriptor_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    inUseElsewhere_ = descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

ProfileLock::~ProfileLock() {
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace platform
