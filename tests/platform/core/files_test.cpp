/*
 * Checks in a temporary folder that files are replaced whole and failures reported, and that
 * joined names stay inside their folder.
 */
#include "platform/core/files.h"

#include <gmock/gmock.h>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

TEST(Files, ReplacesWholeFilesAndReportsFailure) {
    const TempFolder folder;
    const Path file = folder / "a/b.txt";
    ASSERT_TRUE(WriteFileAtomically(file, "a long first text"));
    ASSERT_TRUE(WriteFileAtomically(file, "short"));
    EXPECT_EQ(ReadFile(file), "short");

    EXPECT_THAT(WriteFileAtomically(folder / "a", "over a folder").error, testing::HasSubstr("cannot write"));
    EXPECT_FALSE(ReadFile(folder / "a"));
    // The single entry shows that the failed write left no extra file behind.
    EXPECT_THAT(ListFilesRecursively(folder), testing::ElementsAre(file));
}

TEST(Files, SafeJoinNeverLeavesTheFolder) {
    EXPECT_EQ(SafeJoin("/data", "./a//b..c"), Path("/data/a/b..c"));
    for (const char* name : {"", ".", "./", "/etc/passwd", "../x", "a/../../x"})
        EXPECT_FALSE(SafeJoin("/data", name)) << name;
    // The length 4 keeps the zero byte, at which a C path function would stop and see only "..".
    EXPECT_FALSE(SafeJoin("/data", std::string_view("..\0x", 4)));
}

}  // namespace
}  // namespace platform
