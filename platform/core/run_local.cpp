#include "platform/core/run_local.h"

#include <utility>

#include "platform/core/fault.h"

namespace platform {
namespace {

RunLocalBase* lastMade = nullptr;

}  // namespace

void RunLocalBase::DropAll() {
    // A destructor may use, and so make again, a value that was dropped before it; the loop gets to that one too.
    while (RunLocalBase* local = lastMade) {
        lastMade = local->previous_;
        local->destroy_(std::exchange(local->value_, nullptr));
    }
}

void RunLocalBase::Make(void* (*create)(), void (*destroy)(void*)) {
    if (making_) Fail("a run-local value was used by its own constructor");
    making_ = true;
    try {
        value_ = create();
    } catch (...) {
        making_ = false;
        throw;
    }
    making_ = false;
    destroy_ = destroy;
    previous_ = std::exchange(lastMade, this);
}

}  // namespace platform
