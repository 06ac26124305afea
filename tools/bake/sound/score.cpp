/*
 * Turns a track's text notation into a flat list of notes timed in beats. Phrase reads the words
 * in order, and ReadScore copies the finished phrase to each start beat and repeat. Scatter comes
 * last, so each repeat gets a crowd of its own. The list follows the order of the entries, not of
 * the start times.
 */
#include "tools/bake/sound/score.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <ranges>

#include <fmt/format.h>

namespace tools {
namespace {

constexpr float kHitFrequency = 1;  // So that a drum's or an effect's `pitch` reads as hertz.
constexpr float kSoftHitGain = 0.45f;
// Bar lines are checked in beats, not steps: with a step of 0.5, eight words fill a bar.
constexpr double kBeatsPerBar = 4;

std::vector<std::string> Words(std::string_view text, char separator) {
    std::vector<std::string> words;
    for (auto word : std::views::split(text, separator)) {
        // Dropping empty words allows extra spaces for lining up columns, and gives FrequencyOf a
        // first and last character to read.
        if (!word.empty()) words.emplace_back(word.begin(), word.end());
    }
    return words;
}

/// "A4" is 440 Hz; "C#5" and "Eb3" are sharp and flat.
float FrequencyOf(std::string_view name, const Recipe& line) {
    // A letter's position in this string is its distance from C in semitones: D is 2, A is 9.
    const size_t letter = std::string_view("C D EF G A B").find(name.front());
    const size_t accidental = name.size() == 2   ? 1
                              : name.size() == 3 ? std::string_view("b #").find(name[1])
                                                 : name.npos;
    const int octave = name.back() - '0';
    if (letter == name.npos || accidental == name.npos || octave < 0 || octave > 9) {
        line.Refuse(fmt::format("\"{}\" is not a note", name));
    }
    // The 1 taken off undoes the accidental's offset, as flat, natural and sharp are 0, 1 and 2.
    // "C#5" gives 0 + 2 - 1 + 12 - 9 = 4, about 554 Hz.
    const int semitonesAboveA4 = static_cast<int>(letter + accidental) - 1 + 12 * (octave - 4) - 9;
    return 440 * std::exp2(semitonesAboveA4 / 12.0f);
}

/// Reads the words of a track one step after the other.
class Phrase {
public:
    explicit Phrase(double step) : step_(step) {}

    void Read(const Recipe& line) {
        for (const std::string& word : Words(line.Text(), ' ')) {
            // A bar line takes no time. The remainder is to the nearest bar, so steps that fall a
            // little short pass as well: twelve of 0.3333 make 3.9996 beats.
            if (word != "|") {
                ReadStep(word, line);
            } else if (std::abs(std::remainder(Length(), kBeatsPerBar)) > 1e-3) {
                line.Refuse(fmt::format("a bar line falls on beat {}", Length()));
            }
        }
    }

    const std::vector<Note>& Notes() const { return notes_; }
    double Length() const { return steps_ * step_; }

private:
    void ReadStep(const std::string& word, const Recipe& line) {
        // Every word but "-" moves this mark to the end of the list, before its own notes are
        // added. A "-" thus lengthens the last note or whole chord, while after a rest it
        // lengthens nothing.
        if (word != "-") firstSounding_ = notes_.size();
        if (word == "x" || word == "o") {
            notes_.push_back({.start = Length(), .frequency = kHitFrequency, .gain = word == "o" ? kSoftHitGain : 1});
        } else if (word != "-" && word != ".") {
            for (const std::string& name : Words(word, '+')) {
                notes_.push_back({.start = Length(), .frequency = FrequencyOf(name, line)});
            }
        }
        for (size_t i = firstSounding_; i < notes_.size(); ++i) notes_[i].length += step_;
        ++steps_;
    }

    double step_;
    int steps_ = 0;
    std::vector<Note> notes_;
    size_t firstSounding_ = 0;
};

/// Replaces each note by a crowd of them, spread in time, pitch, level and place.
std::vector<Note> Scatter(const std::vector<Note>& notes, const Recipe& scatter) {
    scatter.Allow({"count", "beats", "semitones"});
    // The fixed seed makes the same recipe bake the same crowd every time.
    std::mt19937 random(scatter["count"].Integer());
    auto draw = [&] { return static_cast<float>(random()) / static_cast<float>(random.max()); };
    std::vector<Note> crowd;
    for (const Note& note : notes) {
        for (int i = 0; i < scatter["count"].Integer(); ++i) {
            Note& one = crowd.emplace_back(note);
            // The product of two draws makes the crowd thin out.
            const float lateness = draw();
            // The other draw has a statement of its own because C++ leaves the order of two calls
            // in one product open, which could change the result between compilers.
            one.start += scatter["beats"].Number() * lateness * std::sqrt(draw());
            one.frequency *= std::exp2((2 * draw() - 1) * scatter["semitones"].Number(0) / 12);
            one.gain *= 0.4f + 0.6f * draw();
            one.pan = 2 * draw() - 1;
            one.seed = random();
        }
    }
    return crowd;
}

}  // namespace

std::vector<Note> ReadScore(const Recipe& track) {
    Phrase phrase(track["step"].Number(1));
    const Recipe lines = track["notes"];
    for (const Recipe& line : lines.IsList() ? lines.Items() : std::vector{lines}) phrase.Read(line);

    std::vector<Note> notes;
    const Recipe at = track["at"];
    // A missing "at" acts as one entry at beat 0. With entries 0 and 16, a repeat of 2 and a
    // phrase of 8 beats, copies start at 0, 8, 16 and 24.
    for (const Recipe& entry : at.IsList() ? at.Items() : std::vector{at}) {
        if (entry.Number(0) < 0) entry.Refuse("expected a beat from 0 on");
        for (int round = 0; round < track["repeat"].Integer(1); ++round) {
            for (Note note : phrase.Notes()) {
                note.start += entry.Number(0) + round * phrase.Length();
                note.pan = track["pan"].Number(0);
                notes.push_back(note);
            }
        }
    }
    return track["scatter"] ? Scatter(notes, track["scatter"]) : notes;
}

}  // namespace tools
