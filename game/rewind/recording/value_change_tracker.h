#pragma once

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/text.h"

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

    /// The value of the last change at or before `time`, walking from the first change and stopping at the first one
    /// after it; the type's default before the first one.
    T GetValue(float time) const {
        T value{};
        for (const ValueChange& change : valueChanges) {
            if (change.atTime > time) break;
            value = change.toValue;
        }
        return value;
    }

    /// Forgets the first change after `toTime` and every change after that one; those at exactly that time stay. -1
    /// empties the list.
    void RemoveToTime(float toTime) {
        const auto after =
            std::ranges::find_if(valueChanges, [toTime](const ValueChange& change) { return change.atTime > toTime; });
        valueChanges.erase(after, valueChanges.end());
    }

    /// For the debug view; a value without a text shows as "?".
    std::string ToString() const {
        std::ostringstream text;
        text << "[IntStateChanges, Count = " << valueChanges.size() << "]:\n";
        for (size_t i = 0; i < valueChanges.size(); ++i) {
            text << i << ". atTime " << platform::ToText(valueChanges[i].atTime) << " toValue ";
            if constexpr (requires(const T& value) { platform::ToText(value); }) {
                text << platform::ToText(valueChanges[i].toValue);
            } else if constexpr (requires(std::ostream & out, const T& value) { out << value; }) {
                text << valueChanges[i].toValue;
            } else {
                text << "?";
            }
            text << "\n";
        }
        return text.str();
    }
};

}  // namespace game
