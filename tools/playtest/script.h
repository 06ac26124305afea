#pragma once

#include "platform/core/files.h"
#include "tools/playtest/vocabulary.h"

namespace tools {

/// A failure that already says at which line it happened.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A file of commands, one a line, with "repeat N" ... "end" round some.
class Script {
public:
    /// "-" is the standard input. An unknown command is refused here, before anything runs.
    explicit Script(Path file);

    void Play(Player& player) const;

private:
    struct Line {
        int number = 0;
        Words words;
        size_t end = 0;  ///< Of a "repeat": the index of its "end".
    };

    void Add(Line line, std::vector<size_t>& openRepeats);
    void PlayLines(Player& player, size_t first, size_t end) const;
    [[noreturn]] void FailAt(int number, std::string_view text, std::string_view why) const;

    Path file_;
    std::vector<Line> lines_;
};

}  // namespace tools
