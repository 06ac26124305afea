#pragma once

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace game {

/// The moments at which a seldom-changing value changed, in time order, and the value it took. The order is kept by
/// its users: they add changes only at the present game time, and cut the list at the rewind time before adding more.
template <typename T>
class ValueChangeTracker {
public:
    struct ValueChange {
        float atTime = 0;  ///< Game seconds of the level session.
        T toValue{};       ///< In force from that time on.
    };

    std::vector<ValueChange> valueChanges;

    ValueChangeTracker() = default;
    explicit ValueChangeTracker(T startValue) { AddChange(0, std::move(startValue)); }

    void AddChange(float atTime, T toValue) { valueChanges.push_back({atTime, std::move(toValue)}); }

    /// The value of the last change at or before `time`; the type's default before the first one.
    T GetValue(float time) const {
        const auto after = After(time);
        return after == valueChanges.begin() ? T{} : std::prev(after)->toValue;
    }

    /// Forgets every change after `toTime`; those at exactly that time stay. -1 empties the list.
    void RemoveToTime(float toTime) { valueChanges.erase(After(toTime), valueChanges.end()); }

    /// For the debug view; values without a text show as their position.
    std::string ToString() const {
        std::ostringstream text;
        text << "[IntStateChanges, Count = " << valueChanges.size() << "]:\n";
        for (size_t i = 0; i < valueChanges.size(); ++i) {
            text << i << ". atTime " << valueChanges[i].atTime << " toValue ";
            if constexpr (requires(std::ostream & out, const T& value) { out << value; }) {
                text << valueChanges[i].toValue;
            } else {
                text << "?";
            }
            text << "\n";
        }
        return text.str();
    }

private:
    /// The first change later than `time`, found by bisection over the time-ordered list.
    typename std::vector<ValueChange>::const_iterator After(float time) const {
        return std::upper_bound(valueChanges.begin(), valueChanges.end(), time,
                                [](float at, const ValueChange& change) { return at < change.atTime; });
    }
};

}  // namespace game
