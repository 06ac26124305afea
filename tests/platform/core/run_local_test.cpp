/*
 * Checks that a RunLocal value is dropped between runs and made again, from zero, on its next use.
 */
#include "platform/core/run_local.h"

#include <gtest/gtest.h>

#include "platform/core/fault.h"

namespace platform {
namespace {

TEST(RunLocal, IsMadeAfreshForEachRun) {
    static RunLocal<int> counter;
    *counter += 3;
    RunLocalBase::DropAll();
    EXPECT_FALSE(counter.Exists());
    EXPECT_EQ(*counter, 0);
}

struct UsesItself {
    UsesItself();
};
RunLocal<UsesItself> usesItself;
// Defined after usesItself, which it has to name.
UsesItself::UsesItself() { *usesItself; }

TEST(RunLocal, UseFromItsOwnConstructorIsAFault) { EXPECT_THROW(*usesItself, Fault); }

}  // namespace
}  // namespace platform
