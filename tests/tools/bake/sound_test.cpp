/*
 * Checks how score text becomes timed notes with frequencies, and how an instrument turns one note
 * into samples.
 */
#include <gmock/gmock.h>

#include "tools/bake/sound/dsp.h"
#include "tools/bake/sound/instrument.h"
#include "tools/bake/sound/score.h"

namespace tools {
namespace {

std::vector<Note> Score(std::string_view track) { return ReadScore(Recipe::Parse("track", track)); }

TEST(ScoreTest, ReadsChordsTiesRestsAndRepeats) {
    // A pass lasts 4 beats and holds 3 notes: the chord's two, held to length 2 by the tie, and
    // C#5 on the fourth beat after a rest. Two repeats at each of two places make 12 notes, and
    // the last starts at 32 + 4 + 3 = 39.
    const std::vector<Note> notes = Score(R"({"notes": "A4+Eb3 - . C#5 |", "at": [8, 32], "repeat": 2})");
    ASSERT_EQ(notes.size(), 12u);
    const struct {
        int index;
        float start, length, frequency;
    } expected[] = {{0, 8, 2, 440}, {1, 8, 2, 155.56f}, {2, 11, 1, 554.37f}, {3, 12, 2, 440}, {11, 39, 1, 554.37f}};
    for (const auto& [index, start, length, frequency] : expected) {
        EXPECT_EQ(notes[index].start, start);
        EXPECT_EQ(notes[index].length, length);
        EXPECT_NEAR(notes[index].frequency, frequency, 0.01f);
    }
}

TEST(ScoreTest, RefusesBadNotesAndMiscountedBars) {
    // The last text is refused because its bar line comes after three beats.
    for (const char* notes : {"H4", "C", "C#", "Cx4", "C4 D4 E4 |"}) {
        EXPECT_THROW(Score(fmt::format(R"({{"notes": "{}"}})", notes)), ContentError) << notes;
    }
}

TEST(InstrumentTest, ANoteHasItsPitchAndStartsAndEndsInSilence) {
    const Instrument instrument(Recipe::Parse("layers", R"([{"wave": "saw", "pitch": 2, "release": 0.25}])"));
    const Signal note = instrument.Play(110, 0.75f, 0);
    // The 0.75 s note and its 0.25 s release fill exactly one second, so the rises counted below
    // are the frequency: 110 doubled by the pitch of 2.
    ASSERT_EQ(Count(note), kSampleRate);
    int rises = 0;
    for (int i = 1; i < Count(note); ++i) rises += note[i - 1] < 0 && note[i] >= 0;
    EXPECT_NEAR(rises, 220, 1);
    EXPECT_NEAR(note.front(), 0, 1e-4f);
    EXPECT_NEAR(note.back(), 0, 1e-4f);
}

}  // namespace
}  // namespace tools
