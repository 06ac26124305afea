#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace tools {
using namespace platform;

/// The words of one line of a script, taken from the front. A word that is missing or malformed is a fault.
class Words {
public:
    Words() = default;
    explicit Words(std::vector<std::string> words) : words_(std::move(words)) {}
    /// Splits at blanks, except inside double quotes, and drops a comment.
    static Words Parse(std::string_view line);

    bool AtEnd() const { return next_ == words_.size(); }
    /// The next word without taking it; empty at the end.
    std::string_view Peek() const { return AtEnd() ? std::string_view() : words_[next_]; }
    /// Takes the words of a phrase when they come next.
    bool Accept(std::string_view phrase);
    void Require(std::string_view phrase);
    void RequireEnd() const;
    /// Cuts off a keyword and all after it, and answers what followed the keyword.
    std::optional<Words> SplitOff(std::string_view keyword);

    /// `what` names the word in the message when it is missing: "an object".
    std::string Text(std::string_view what);
    std::vector<std::string> Rest();
    int Whole();
    float Number();
    /// "on" or "off".
    bool Switch();
    /// A length such as "2 s", "3 min" or "10 frames", in seconds.
    double Duration(double frameSeconds);
    /// An enumerator by its name, in any case.
    template <class E>
    E Choice() {
        return static_cast<E>(Enumerator(TypeOf<E>()));
    }

    /// What has not been taken, as it could be written in a script.
    std::string ToText() const;

private:
    int64_t Enumerator(const Type& type);

    std::vector<std::string> words_;
    size_t next_ = 0;
};

}  // namespace tools
