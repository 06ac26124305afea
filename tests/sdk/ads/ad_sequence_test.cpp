/*
 * Checks how a sequence text becomes a list of ads and in what order the reader hands them out.
 * GetNextAd only offers an entry; AdShowed on that entry is what uses it up.
 */
#include "sdk/ads/ad_sequence.h"

#include "tests/support/engine_test.h"

namespace sdk {
namespace {

using AdSequences = EngineTest;

AdSequenceReader Read(std::string_view text) { return {text, "menu", QXSequenceType::interstitial}; }

TEST_F(AdSequences, ItemsThatCannotBeReadAreDropped) {
    // A leading number repeats an entry, so 3-SS becomes three. A prefix that is no number, two
    // prefixes or a count of 0 drop the entry. MM#0 is left out of the list, yet its tag still
    // counts as used.
    const std::pair<const char*, const char*> cases[] = {{";Empty;", "Empty"},           {"", ""},
                                                         {"FB-SS;1-2-SS;0-SS;TJ", "TJ"}, {"3-SS", "SS;SS;SS"},
                                                         {"SS#0;FB#;TJ", "SS;FB;TJ"},    {"TJ;MM#0", "TJ"}};
    for (const auto& [text, names] : cases) EXPECT_EQ(Read(text).ToString(), names) << text;
    EXPECT_TRUE(AdSequenceReader::UsedTags().contains("MM"));
    // An empty sequence still returns an entry, an inactive one, rather than null.
    EXPECT_FALSE(Read("").GetNextAd()->IsActive());
    EXPECT_EQ(Read("Empty").GetNextAd()->Variant(), "unrecognized");
}

TEST_F(AdSequences, MarksEndEachOthersValues) {
    const Ad ad("SS@menu$&TJ&FB%12.5*#+3");
    EXPECT_EQ(ad.Name(), "SS");
    EXPECT_EQ(ad.Location(), "menu");
    EXPECT_THAT(ad.Alternative(), testing::ElementsAre("TJ", "FB"));
    EXPECT_FLOAT_EQ(ad.Percentage(), 0.125f);
    EXPECT_TRUE(ad.AlwaysMoreGames() && ad.Forever());
    EXPECT_EQ(ad.Priority(), Ad::kForceFirst);
    // A percentage above 100 counts as 0 and is not cut to 100.
    EXPECT_EQ(Ad("SS%150").Percentage(), 0);
}

TEST_F(AdSequences, AForcedEntryLeadsUntilShownAndPrioritiesAlwaysReturn) {
    AdSequenceReader sequence("VU#0;FB;2-AL*1;SS#2;TJ#1;MM#0", "menu", QXSequenceType::video);
    sequence.GetNextAd();
    sequence.SortByPriorities();
    // Entries with a priority come first in rising order, 0, 1, 2; the others keep the order of
    // the text.
    EXPECT_EQ(sequence.ToString(), "VU;TJ;SS;FB;AL;AL");
    sequence.GetNextAd()->AdShowed();
    EXPECT_EQ(sequence.GetNextAd()->Name(), "TJ");
    sequence.SortByPriorities();
    EXPECT_EQ(sequence.ToString(), "TJ;SS;FB;AL;AL");
    // Three entries were handed out, but only the one reported as shown counts.
    EXPECT_EQ(sequence.impressionCounter, 1);
}

TEST_F(AdSequences, DayLimitsHoldUntilTheNextDay) {
    AdSequenceReader sequence = Read("AL*1;FB*0");
    for (int day = 0; day < 2; ++day) {
        // Two showings use up the day, so the third request gets Empty until the calendar moves
        // on.
        for (int i = 0; i < 2; ++i) {
            const AdPtr entry = sequence.GetNextAd();
            EXPECT_NE(entry->Name(), "Empty");
            entry->AdShowed();
        }
        EXPECT_EQ(sequence.GetNextAd()->Name(), "Empty");
        Calendar::Shift(TimeSpan::FromDays(1));
    }
}

}  // namespace
}  // namespace sdk
