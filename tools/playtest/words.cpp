/*
 * Splits a script line into words and hands them out from the front. Parse settles quotes, escapes
 * and comments once; after that next_ marks the first word not yet taken, and the typed readers
 * move it on through Text or Accept. It never passes the end of the list. RequireEnd turns words
 * that nobody took into a fault.
 */
#include "tools/playtest/words.h"

#include "platform/core/text.h"

namespace tools {

Words Words::Parse(std::string_view line) {
    std::vector<std::string> words;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (!quoted && Contains(kWhiteSpace, c)) {
            inWord = false;
            continue;
        }
        // Only at the start of a word does this begin a comment: "a#b" is one word, and so is a
        // quoted "#".
        if (!inWord && c == '#') break;
        // A quote opens a word too, so a pair of quotes with nothing between them gives an empty
        // word.
        if (!std::exchange(inWord, true)) words.emplace_back();
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && quoted && i + 1 < line.size()) {
            // Inside quotes a backslash takes the next character literally, even a quote or
            // another backslash; only "n" becomes a line break.
            ++i;
            words.back() += line[i] == 'n' ? '\n' : line[i];
        } else {
            words.back() += c;
        }
    }
    if (quoted) Fail("a quote is not closed");
    return Words(std::move(words));
}

bool Words::Accept(std::string_view phrase) {
    size_t at = next_;
    for (const std::string& word : Split(phrase, ' ')) {
        if (at == words_.size() || words_[at++] != word) return false;
    }
    // Moves on only when the whole phrase has matched. After a failed "wait until" on "wait 2 s",
    // "wait" is still there for a shorter phrase.
    next_ = at;
    return true;
}

void Words::Require(std::string_view phrase) {
    if (!Accept(phrase)) Fail("expected \"{}\", not \"{}\"", phrase, Peek());
}

void Words::RequireEnd() const {
    if (!AtEnd()) Fail("do not know what to do with: {}", ToText());
}

std::optional<Words> Words::SplitOff(std::string_view keyword) {
    const auto found = std::find(words_.begin() + next_, words_.end(), keyword);
    if (found == words_.end()) return std::nullopt;
    // The tail is copied before the erase, which would invalidate the iterator. A keyword in last
    // place gives an empty tail, not nullopt.
    Words tail(std::vector<std::string>(found + 1, words_.end()));
    words_.erase(found, words_.end());
    return tail;
}

std::string Words::Text(std::string_view what) {
    if (AtEnd()) Fail("{} is missing", what);
    return words_[next_++];
}

// The exchange yields the old position as the start and leaves this list at its end.
std::vector<std::string> Words::Rest() { return {words_.begin() + std::exchange(next_, words_.size()), words_.end()}; }

int Words::Whole() {
    const std::string word = Text("a whole number");
    const auto value = TryParseInt(word);
    if (!value) Fail("\"{}\" is not a whole number", word);
    return *value;
}

float Words::Number() {
    const std::string word = Text("a number");
    const auto value = TryParseFloat(word);
    if (!value) Fail("\"{}\" is not a number", word);
    return *value;
}

bool Words::Switch() {
    if (Accept("off")) return false;
    if (!Accept("on")) Fail("expected on or off, not \"{}\"", Peek());
    return true;
}

double Words::Duration(double frameSeconds) {
    const std::pair<const char*, double> units[] = {
        {"frame", frameSeconds}, {"frames", frameSeconds}, {"s", 1}, {"min", 60}, {"h", 3600},
        {"day", 86400},          {"days", 86400}};
    const double amount = Number();
    for (const auto& [name, seconds] : units) {
        // Accept compares whole words, so "frame" does not match "frames" and the order of the
        // units is free. "3 min" gives 180, and "30 frames" at 1/60 s gives 0.5.
        if (Accept(name)) return amount * seconds;
    }
    Fail("a length of time needs its unit: frames, s, min, h or days");
}

int64_t Words::Enumerator(const Type& type) {
    const std::string word = Text("a " + type.shortName);
    std::vector<std::string> names;
    for (const auto& enumerator : type.enumerators) {
        if (EqualsIgnoringCase(enumerator.name, word)) return enumerator.value;
        // Gathered only for the message below, which is reached when no name has matched.
        names.push_back(enumerator.name);
    }
    Fail("\"{}\" is no {}; there are: {}", word, type.shortName, Join(names, " "));
}

std::string Words::ToText() const {
    std::vector<std::string> written;
    for (size_t i = next_; i < words_.size(); ++i) {
        const std::string& word = words_[i];
        // Without the quotes an empty word would vanish and one with a space would be read back as
        // two.
        written.push_back(word.empty() || Contains(word, ' ') ? '"' + word + '"' : word);
    }
    return Join(written, " ");
}

}  // namespace tools
