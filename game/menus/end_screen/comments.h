/*
 * Holds the end screen's remarks as groups of interchangeable texts, ordered from best to worst.
 * For a full result, GetText maps points and stars to a group through Group and takes one of its
 * texts; ConditionSelector serves callers that have a single value.
 */
#pragma once

#include "game/ui/widgets/label.h"

namespace game {

/// The end screen's comment on a run's score and stars, from "Record breaker!" down.
class TotalComments : public ConditionalText {
public:
    // The position is the meaning: Group returns 0 to 6 as an index into this list, so keep seven
    // groups in this order, or change both together.
    std::vector<TextGroup> comments{{"Record breaker!"},
                                    {"Perfect driving!", "Professional!", "That was epic!", "That's how to do it!"},
                                    {"Awesome job!", "Class driving!", "Pedal to the Metal!", "Superb!"},
                                    {"Not too bad!", "Nice driving!", "Skilful!", "Good performance!"},
                                    {"Improving... slowly!", "Nice going Grandma!", "Just... OK", "Good score!"},
                                    {"You can do better!", "That was close!", "Concentrate!", "Unlucky!"},
                                    {"More practice?", "Epic Fail!", "Try again", "We said \"go\""}};

    // Returns a copy, so changing the result leaves the field as it is.
    std::vector<TextGroup> Texts() const override { return comments; }
    std::string GetText(int points, int starCount) const;
    /// The group for a value alone: the last.
    int ConditionSelector(float) const override { return 6; }
    static int Group(int points, int starCount);
};

/// The end screen's comment on a run's time.
class TimeComments : public ConditionalText {
public:
    // Runs from the fastest remarks to the slowest. The line break inside one of the texts is part
    // of that single text.
    std::vector<TextGroup> comments{{"Superspeedy!", "You racer!", "You smoked it!", "Top time!"},
                                    {"Fast driving!", "Have a star!", "Professional!", "Always in time!"},
                                    {"Speed up!", "Slowcoach!", "Leisurely!", "Go faster!"},
                                    {"Too slow!", "Out of time!", "It's the button\non the right!", "Tea break?"}};

    std::vector<TextGroup> Texts() const override { return comments; }
    int ConditionSelector(float) const override { return 0; }
};

}  // namespace game
