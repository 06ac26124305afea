#pragma once

namespace platform::desktop {

/// An OpenGL ES 3 context that needs no display, current on this thread for as long as it lives.
class HeadlessContext {
public:
    /// A fault when the system has no such context to give.
    HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;
    ~HeadlessContext();

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace platform::desktop
