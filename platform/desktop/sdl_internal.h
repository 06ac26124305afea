#pragma once

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform::desktop {

/// One of SDL's subsystems, started for as long as this lives.
class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flag) : flag_(flag), started_(SDL_InitSubSystem(flag) == 0) {}
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    ~SdlSubsystem() {
        if (started_) SDL_QuitSubSystem(flag_);
    }

    explicit operator bool() const { return started_; }

private:
    Uint32 flag_;
    bool started_;
};

/// Drops what is written to the standard error while it lives. System libraries complain there about every device
/// that SDL tries and does not find.
class QuietProbing {
public:
    QuietProbing() {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    QuietProbing(const QuietProbing&) = delete;
    QuietProbing& operator=(const QuietProbing&) = delete;
    ~QuietProbing() {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_ = dup(STDERR_FILENO);
};

}  // namespace platform::desktop
