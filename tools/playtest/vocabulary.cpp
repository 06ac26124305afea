/*
 * Judges the conditions of a script and prints its vocabulary. Observe first looks for a
 * registered condition; when none begins the words, it reads a value as text and hands the rest to
 * Compare. Both take their words from the front of the same list, so the order of the calls is the
 * grammar. Whatever is left over at the end is a fault.
 */
#include "tools/playtest/vocabulary.h"

#include "platform/core/text.h"

namespace tools {
namespace {

/// The numbers of "3" or "(1, 2, 3)"; none when the text is anything else.
std::vector<double> NumbersIn(std::string_view text) {
    std::vector<double> numbers;
    for (const std::string& part : Split(Trim(text, "()"), ',')) {
        const auto number = TryParseDouble(part);
        if (!number) return {};
        numbers.push_back(*number);
    }
    return numbers;
}

bool AreEqual(const std::string& seen, const std::string& wanted, double tolerance) {
    // A truth value is compared as one, so different spellings of it can match; a wanted text that
    // is no truth value never does.
    if (TryParseBool(seen)) return TryParseBool(seen) == TryParseBool(wanted);
    const std::vector<double> a = NumbersIn(seen), b = NumbersIn(wanted);
    if (a.empty() || a.size() != b.size()) return seen == wanted;
    double squared = 0;
    // The tolerance is a distance, not a limit for each coordinate: (0, 0, 0) and (3, 4, 0) are 5
    // apart, so they are equal within 5 but not within 4.
    for (size_t i = 0; i < a.size(); ++i) squared += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(squared) <= tolerance;
}

double NumberOf(const std::string& text) {
    const auto number = TryParseDouble(text);
    if (!number) Fail("\"{}\" is not a number", text);
    return *number;
}

bool Compare(const std::string& seen, Words& words) {
    const std::string relation = words.Text("a comparison such as == 3");
    const std::string wanted = words.Text("the value to compare with");
    if (relation == "==" || relation == "!=") {
        // With "!=" the answer is turned round, so "!= 3 +- 1" holds when the value is more than 1
        // away from 3.
        return AreEqual(seen, wanted, words.Accept("+-") ? words.Number() : 0) == (relation == "==");
    }
    if (relation == "contains") return Contains(seen, wanted);
    if (relation == "<") return NumberOf(seen) < NumberOf(wanted);
    if (relation == "<=") return NumberOf(seen) <= NumberOf(wanted);
    if (relation == ">") return NumberOf(seen) > NumberOf(wanted);
    if (relation == ">=") return NumberOf(seen) >= NumberOf(wanted);
    Fail("\"{}\" is none of == != < <= > >= contains", relation);
}

template <class Row>
std::string DescribeTable(std::string_view title) {
    std::vector<std::string> lines;
    for (const Row* row : Row::All()) {
        lines.push_back(fmt::format("  {:<46} {}\n", fmt::format("{} {}", row->name, row->usage), row->help));
    }
    // The rows register themselves from static constants, whose order across source files is not
    // fixed; sorting makes the listing stable.
    std::ranges::sort(lines);
    return fmt::format("{}\n{}", title, Join(lines, ""));
}

}  // namespace

Observation Observe(Player& player, Words words) {
    const bool negated = words.Accept("not");
    Observation observation;
    if (const Condition* condition = Condition::Take(words)) {
        observation = condition->function(player, words);
    } else {
        const std::string seen = Read(player, words);
        observation = {Compare(seen, words),
                       fmt::format("it is {}", NumbersIn(seen).empty() ? '"' + seen + '"' : seen)};
    }
    words.RequireEnd();
    // Only the verdict is turned round; the text still tells what was seen. An Absent thrown above
    // passes through, so "not" does not make a missing subject hold.
    observation.holds = observation.holds != negated;
    return observation;
}

std::string DescribeVocabulary() {
    return DescribeTable<Command>("Commands") + DescribeTable<Condition>("\nConditions") +
           DescribeTable<Reading>("\nValues, besides OBJECT:Class.member, OBJECT:position and Class.member");
}

}  // namespace tools
