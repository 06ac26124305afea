#pragma once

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
        const ValueChange* taken = nullptr;
        for (const ValueChange& change : valueChanges) {
            if (change.atTime > time) break;
            taken = &change;
        }
        return taken ? taken->toValue : T{};
    }

    /// Forgets every change after `toTime`; those at exactly that time stay. -1 empties the list.
    void RemoveToTime(float toTime) {
        for (size_t i = 0; i < valueChanges.size(); ++i) {
            if (valueChanges[i].atTime > toTime) {
                valueChanges.erase(valueChanges.begin() + static_cast<std::ptrdiff_t>(i), valueChanges.end());
                return;
            }
        }
    }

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
};

}  // namespace game
