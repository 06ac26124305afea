#include "platform/audio/sample_buffer.h"

#include <malloc.h>

#include "platform/core/files.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

TEST(SampleBuffer, AFileThatClaimsMoreThanItHoldsCostsOnlyWhatItHolds) {
    const std::optional<std::string> file =
        ReadFile(Path(KALDER_TESTS_FOLDER) / "fuzz/regressions/sound/forged_frame_count.mp3");
    ASSERT_TRUE(file);
    const std::optional<SoundFormat> format = ProbeSound(*file);
    ASSERT_TRUE(format);
    ASSERT_GT(format->frames, 60'000'000);  // The head's claim: over half an hour at 44.1 kHz.

    const auto held = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    const size_t before = held();
    SampleBuffer buffer(std::make_shared<const std::string>(*file), *format);
    buffer.WaitUntilReady();
    // Under the address checker the allocator counts nothing, and the check holds trivially.
    EXPECT_LT(held() - before, 8u << 20);
    EXPECT_EQ(buffer.ReadyFrames(), format->frames);
    EXPECT_EQ(buffer.Sample(format->frames - 1, 0), 0.0f);
    float loudest = 0;
    for (int frame = 0; frame < 40000; ++frame) loudest = std::max(loudest, std::abs(buffer.Sample(frame, 0)));
    EXPECT_GT(loudest, 0.01f);  // What the file holds is still heard.
}

}  // namespace
}  // namespace platform
