#include "common/word_order.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(WordOrder, ConfigurationKeysSortAsWordsNotAsBytes) {
    std::vector<std::string> keys{"xmlUrl", "QX_BANNER_ON", "group", "Ad_Freq"};
    std::ranges::sort(keys, WordOrder());
    EXPECT_EQ(keys, (std::vector<std::string>{"Ad_Freq", "group", "QX_BANNER_ON", "xmlUrl"}));
}

TEST(WordOrder, PunctuationThenDigitsThenLettersAndCaseOnlyBreaksTies) {
    const struct {
        const char* first;
        const char* second;
    } cases[] = {
        {"a", "B"},             // letters before case
        {"A", "b"},             //
        {"a", "A"},             // lower case first when only the case differs
        {"abC", "Abc"},         // the first difference of case decides
        {"Ad_Freq", "AdFreq"},  // the underscore is punctuation
        {"key 1", "key1"},      // so is the space
        {"item9", "itemA"},     // digits before letters
        {"item10", "item2"},    // digits one by one, as characters
        {"abc", "abcd"},        // a word before its longer forms
        {"zebra", "\u00e9t\u00e9"},
    };
    for (const auto& [first, second] : cases) {
        EXPECT_LT(CompareWords(first, second), 0) << first << " before " << second;
        EXPECT_GT(CompareWords(second, first), 0) << second << " after " << first;
    }
    EXPECT_EQ(CompareWords("Same_Key", "Same_Key"), 0);
    EXPECT_EQ(CompareWords("", ""), 0);
}

}  // namespace
}  // namespace common
