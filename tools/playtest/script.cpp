/*
 * Loads a script, checks its structure, and plays it against a player. The constructor parses the
 * whole text first, so an unknown command or an unbalanced repeat is refused before a line is
 * played. PlayLines then walks the stored lines, fills in the variables just before a line runs,
 * and calls itself for the body of a repeat. Failures in either stage leave as a ScriptError that
 * carries the line number.
 */
#include "tools/playtest/script.h"

#include <iostream>
#include <iterator>

#include "platform/core/text.h"
#include "tools/playtest/player.h"

namespace tools {
namespace {

std::string ReadScript(const Path& file) {
    if (file == "-") return {std::istreambuf_iterator<char>(std::cin), {}};
    const auto text = ReadFile(file);
    if (!text) Fail("cannot read {}", file.string());
    return *text;
}

/// Puts a variable's value in place of each "$name"; "$$" is a dollar sign.
std::string Substitute(std::string_view word, const Player::Variables& variables) {
    std::string result;
    for (size_t i = 0; i < word.size();) {
        if (word[i] != '$' || word.substr(i, 2) == "$$") {
            result += word[i];
            i += word[i] == '$' ? 2 : 1;
            continue;
        }
        std::string name;
        // The name goes on as far as letters, digits and underscores do: "$count.x" looks up
        // "count" and keeps ".x".
        for (++i; i < word.size() && (std::isalnum(static_cast<unsigned char>(word[i])) || word[i] == '_'); ++i) {
            name += word[i];
        }
        const auto found = variables.find(name);
        if (found == variables.end()) Fail("nothing is remembered as ${} (a dollar sign is written $$)", name);
        // The value is not scanned again, so a dollar sign in it stays as it is.
        result += found->second;
    }
    return result;
}

// Works on words that are already split, so a value with blanks in it stays one word.
Words Substitute(Words words, const Player::Variables& variables) {
    std::vector<std::string> all = words.Rest();
    for (std::string& word : all) word = Substitute(word, variables);
    return Words(std::move(all));
}

}  // namespace

Script::Script(Path file) : file_(std::move(file)) {
    std::vector<size_t> openRepeats;
    int number = 0;
    for (const std::string& text : Split(ReadScript(file_), '\n')) {
        try {
            // Braced values are evaluated from left to right, so the number is already this line's
            // when Parse faults.
            Add({++number, Words::Parse(text)}, openRepeats);
        } catch (const Fault& fault) {
            FailAt(number, Trim(text), fault.what());
        }
    }
    if (!openRepeats.empty()) FailAt(lines_[openRepeats.back()].number, "repeat", "it has no end");
}

void Script::Add(Line line, std::vector<size_t>& openRepeats) {
    Words words = line.words;
    if (words.AtEnd()) return;
    if (words.Accept("repeat")) {
        openRepeats.push_back(lines_.size());
    } else if (words.Accept("end")) {
        if (openRepeats.empty()) Fail("there is no repeat to end");
        // The size is the index that this "end" is about to get. With "repeat 3", "honk" and "end"
        // at 0, 1 and 2, the repeat's end becomes 2.
        lines_[openRepeats.back()].end = lines_.size();
        openRepeats.pop_back();
    } else if (!Command::Take(words)) {
        Fail("there is no such command; --commands lists them");
    }
    lines_.push_back(std::move(line));
}

void Script::Play(Player& player) const {
    const Path outerFolder = std::exchange(player.scriptFolder, file_.parent_path());
    PlayLines(player, 0, lines_.size());
    player.scriptFolder = outerFolder;
}

void Script::PlayLines(Player& player, size_t first, size_t end) const {
    for (size_t index = first; index < end; ++index) {
        const Line& line = lines_[index];
        try {
            // Done anew on every pass, so the body of a repeat sees what an earlier pass has put
            // into the variables.
            Words words = Substitute(line.words, player.variables);
            player.BeginLine(fmt::format("{}:{}: {}", file_.string(), line.number, words.ToText()));
            if (words.Accept("repeat")) {
                for (int times = words.Whole(); times > 0; --times) PlayLines(player, index + 1, line.end);
                // Lands on the "end", and the loop's own step goes past it. A count of 0 arrives
                // here without playing the body.
                index = line.end;
            } else {
                Command::Take(words)->function(player, words);
            }
            words.RequireEnd();
            player.CheckFaults();
        } catch (const ScriptError& inner) {
            throw ScriptError(fmt::format("{}\n  from {}:{}", inner.what(), file_.string(), line.number));
        } catch (const std::exception& error) {
            FailAt(line.number, line.words.ToText(), error.what());
        }
    }
}

void Script::FailAt(int number, std::string_view text, std::string_view why) const {
    throw ScriptError(fmt::format("{}:{}: {}\n    {}", file_.string(), number, text, why));
}

}  // namespace tools
