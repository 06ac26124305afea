/*
 * Gives each Referable a counter, so that a Lifeline copied from it reads as dead once the counter
 * has moved on. The constructor takes a spare counter or adds one, and Retire raises it and hands
 * it back for the next object.
 */
#include "platform/core/ref.h"

#include <deque>
#include <vector>

#include "platform/core/fault.h"
#include "platform/core/type_name.h"

namespace platform {
namespace {

/// The generation counters. They are reused but never freed, since a lifeline may be asked at any time.
struct Cells {
    // A deque, because adding at its end leaves the addresses that lifelines hold valid.
    std::deque<uint64_t> all;
    std::vector<uint64_t*> unused;
};

Cells& GetCells() {
    static Cells& cells = *new Cells();
    return cells;
}

}  // namespace

Referable::Referable() {
    Cells& cells = GetCells();
    if (cells.unused.empty()) cells.unused.push_back(&cells.all.emplace_back(0));
    lifeline_.cell_ = cells.unused.back();
    lifeline_.generation_ = *lifeline_.cell_;
    cells.unused.pop_back();
}

// The early return lets this run twice: otherwise the counter would be spare twice and two objects
// would share it.
void Referable::Retire() {
    if (!IsAlive()) return;
    auto* cell = const_cast<uint64_t*>(lifeline_.cell_);
    ++*cell;
    GetCells().unused.push_back(cell);
}

void FailAbsent(const std::type_info& pointerType) {
    std::string name = TypeName(pointerType);
    // Drops the "*", as Ref passes `typeid(T*)`, which also works where `T` is only declared.
    name.pop_back();
    Fail("an absent Ref<{}> was used", name);
}

void FailNotReferable(const std::type_info& type) {
    Fail("a Ref needs a Referable, which this {} is not", TypeName(type));
}

}  // namespace platform
