#pragma once

#include "platform/core/random.h"
#include "platform/engine.h"

namespace game {

/// Edits of arrays. A position outside the array is a fault.
struct ArrayMod {
    /// A copy with one more item at its end.
    template <class List>
    [[nodiscard]] static List AddToArray(List array, typename List::value_type item) {
        array.push_back(std::move(item));
        return array;
    }

    template <class List>
    [[nodiscard]] static List AddToArray(List array, const List& items) {
        array.insert(array.end(), items.begin(), items.end());
        return array;
    }

    /// A copy without the `amount` items from `index` on; empty when `amount` is the whole length or more.
    template <class List>
    [[nodiscard]] static List RemoveFromArray(List array, int index, int amount) {
        if (amount >= Count(array)) return {};
        if (index < 0 || amount < 0 || index > Count(array) - amount) {
            Fail("cannot remove {} items at index {} from a list of {}", amount, index, array.size());
        }
        array.erase(array.begin() + index, array.begin() + index + amount);
        return array;
    }

    /// Swaps an item, in place, with the one before it (`moveUp`) or after it.
    template <class List>
    static void MoveElementInArray(List& list, int index, bool moveUp) {
        std::ranges::swap(At(list, index), At(list, moveUp ? index - 1 : index + 1));
    }

    // The buttons beside a list's entries in the level editor; the game draws none.
    template <class List>
    static void MoveElementInArrayEditorButtons(List& /*list*/, int /*index*/) {}
    template <class List>
    static bool RemoveEditorButton(List& /*list*/, int /*index*/) {
        return false;
    }
};

struct ListUtils {
    /// Puts a list in random order, drawing from the run's stream.
    template <class List>
    static void Shuffle(List& list) {
        Random::Stream().Shuffle(list);
    }
};

struct FlagsHelper {
    /// Whether the two have any bit in common; `flags` need not have all the bits of `flag`.
    template <class Enum>
    static constexpr bool IsSet(Enum flags, Enum flag) {
        return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
    }
};

template <class First, class Second>
using Tuple = std::pair<First, Second>;

}  // namespace game
