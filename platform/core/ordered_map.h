#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/fault.h"

namespace platform {

/// A map that is walked in the order in which its keys were first added. Keys need only `==`; a large map also uses
/// `std::hash` where the key has one. As with a vector, adding or erasing invalidates pointers to the entries. Never
/// change a key in place.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    /// What a key is looked up by.
    using KeyView = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, const K&>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) Set(entry.first, entry.second);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool contains(KeyView key) const { return PositionOf(key) != kAbsent; }

    void clear() {
        entries_.clear();
        positionsByHash_.clear();
    }

    /// Removes a key, keeping the order of the others. False when it was not there.
    bool erase(KeyView key) {
        const size_t position = PositionOf(key);
        if (position == kAbsent) return false;
        entries_.erase(entries_.begin() + position);
        std::erase_if(positionsByHash_, [&](const auto& indexed) { return indexed.second == position; });
        for (auto& indexed : positionsByHash_) indexed.second -= indexed.second > position;
        return true;
    }

    /// The key's value, added as `V()` when the key is new.
    V& operator[](KeyView key) {
        V* value = Find(key);
        return value ? *value : Append(key, V());
    }

    /// The key's value, or null.
    V* Find(KeyView key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    const V* Find(KeyView key) const {
        const size_t position = PositionOf(key);
        return position == kAbsent ? nullptr : &entries_[position].second;
    }

    /// The key's value. An unknown key is a fault.
    V& At(KeyView key) { return const_cast<V&>(std::as_const(*this).At(key)); }
    const V& At(KeyView key) const {
        if (const V* value = Find(key)) return *value;
        if constexpr (std::is_same_v<K, std::string> || std::is_arithmetic_v<K>) {
            Fail("the map has no key '{}'", key);
        } else {
            Fail("the map has no such key");
        }
    }

    V GetOr(KeyView key, V fallback = V()) const {
        const V* value = Find(key);
        return value ? *value : std::move(fallback);
    }

    /// Adds the key, or replaces its value where it stands.
    V& Set(KeyView key, V value) {
        V* present = Find(key);
        return present ? *present = std::move(value) : Append(key, std::move(value));
    }

    /// Adds the key unless it is there already, and tells whether it did.
    bool TryAdd(KeyView key, V value) {
        if (contains(key)) return false;
        Append(key, std::move(value));
        return true;
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(size());
        for (const value_type& entry : entries_) keys.push_back(entry.first);
        return keys;
    }

    /// Equal maps hold the same entries, in any order.
    bool operator==(const OrderedMap& other) const requires requires(const V& value) { value == value; }
    {
        if (size() != other.size()) return false;
        for (const value_type& entry : entries_) {
            const V* theirs = other.Find(entry.first);
            if (!theirs || !(*theirs == entry.second)) return false;
        }
        return true;
    }

private:
    using Hash = std::hash<std::remove_cvref_t<KeyView>>;

    static constexpr size_t kAbsent = static_cast<size_t>(-1);
    /// Below this size a plain search is faster than hashing.
    static constexpr size_t kIndexedSize = 16;

    size_t PositionOf(KeyView key) const {
        if constexpr (std::is_default_constructible_v<Hash>) {
            if (!positionsByHash_.empty()) {
                for (auto [it, last] = positionsByHash_.equal_range(Hash()(key)); it != last; ++it) {
                    if (entries_[it->second].first == key) return it->second;
                }
                return kAbsent;
            }
        }
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].first == key) return i;
        }
        return kAbsent;
    }

    V& Append(KeyView key, V value) {
        entries_.emplace_back(K(key), std::move(value));
        if constexpr (std::is_default_constructible_v<Hash>) {
            if (size() >= kIndexedSize || !positionsByHash_.empty()) {
                for (size_t i = positionsByHash_.size(); i < size(); ++i) {
                    positionsByHash_.emplace(Hash()(entries_[i].first), i);
                }
            }
        }
        return entries_.back().second;
    }

    std::vector<value_type> entries_;
    std::unordered_multimap<size_t, size_t> positionsByHash_;  ///< Empty, or one item for every entry.
};

}  // namespace platform
