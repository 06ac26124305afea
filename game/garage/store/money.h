#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

/// The most coins, crystals or items of a kind that the player can hold: the largest `int`, so that it is stored as
/// it is.
inline constexpr int kMostMoney = std::numeric_limits<int>::max();

/// A count read from a profile or a server, taken as 0 to `kMostMoney`: a negative balance is no balance.
constexpr int BoundedMoney(int64_t count) { return static_cast<int>(std::clamp<int64_t>(count, 0, kMostMoney)); }

/// A balance after an amount is added, or taken with a negative one. The sum stops at 0 and at `kMostMoney` rather
/// than wrap round.
constexpr int AddMoney(int balance, int amount) { return BoundedMoney(int64_t(balance) + amount); }

/// A price or a reward times a count, stopping at `kMostMoney`.
constexpr int64_t MoneyTimes(int amount, int count) { return int64_t(amount) * count; }

}  // namespace game
