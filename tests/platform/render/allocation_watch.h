#pragma once

#include <cstddef>

namespace platform {

/// Follows every heap allocation of the program, from any thread and library, while it lives: the largest single
/// request, and the most bytes held at once beyond what was held when it was made.
class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;

    size_t LargestRequest() const;
    size_t PeakGrowth() const;
};

}  // namespace platform
