#pragma once

#include "tools/playtest/words.h"

// The script language is three tables. A file adds to them by defining constants:
//
//     const Command kHonk("honk", "[TIMES]", "Sounds the horn.", [](Player& player, Words& words) { ... });

namespace tools {

class Player;

/// What a condition found.
struct Observation {
    bool holds = false;
    std::string seen;  ///< What is so, whether it holds or not; shown when the script fails on it.
};

/// Thrown by a condition or a reading whose subject is not there. `wait until` takes it for "not yet".
class Absent : public Fault {
public:
    using Fault::Fault;
};

/// One row of a table: the words that begin it, how it goes on, and the function that takes the remaining words.
template <class Result>
struct Phrase {
    using Function = Result (*)(Player&, Words&);

    Phrase(const char* name, const char* usage, const char* help, Function function)
        : name(name), usage(usage), help(help), function(function) {
        All().push_back(this);
    }

    /// Takes the longest name that comes next; null when none does.
    static const Phrase* Take(Words& words) {
        const Phrase* best = nullptr;
        for (const Phrase* phrase : All()) {
            if ((!best || phrase->name.size() > best->name.size()) && Words(words).Accept(phrase->name)) best = phrase;
        }
        if (best) words.Accept(best->name);
        return best;
    }

    static std::vector<const Phrase*>& All() {
        static std::vector<const Phrase*> all;
        return all;
    }

    std::string_view name, usage, help;
    Function function;
};

/// What a line can do. It fails the script by `Fail`.
using Command = Phrase<void>;
/// What `expect` and `wait until` can ask. It changes nothing and runs no frame.
using Condition = Phrase<Observation>;
/// A value that a condition can compare, as text. It changes nothing and runs no frame.
using Reading = Phrase<std::string>;

/// Reads a value: a `Reading`, or a member of an object or a component.
std::string Read(Player& player, Words& words);
/// Follows a path of registered members such as "wheels.0.radius" from an instance.
std::string ReadMembers(Instance instance, std::string_view path);
/// Judges a whole condition: a `Condition` or a comparison, with or without "not" in front.
Observation Observe(Player& player, Words words);

/// All three tables, as --commands prints them.
std::string DescribeVocabulary();

}  // namespace tools
