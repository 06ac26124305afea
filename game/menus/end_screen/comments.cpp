/*
 * Turns a run's points and stars into an index into the comment groups, where 0 is the best.
 */
#include "game/menus/end_screen/comments.h"

namespace game {

int TotalComments::Group(int points, int starCount) {
    if (starCount < 1) return points >= 1000 ? 5 : 6;
    // With a star, 4500 points miss 6000 and 5000 but reach 4000, giving group 2.
    constexpr std::array<int, 6> kLeastPoints{6000, 5000, 4000, 3000, 2000, 1000};
    for (int group = 0; group < Count(kLeastPoints); ++group) {
        if (points >= kLeastPoints[group]) return group;
    }
    return 6;
}

std::string TotalComments::GetText(int points, int starCount) const {
    return GetRandomText(At(comments, Group(points, starCount)));
}

REGISTER(TotalComments, ConditionalText) { FIELDS(comments); }
REGISTER(TimeComments, ConditionalText) { FIELDS(comments); }

}  // namespace game
