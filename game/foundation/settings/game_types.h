#pragma once

// The enumerations that the whole game shares. Their numbers and their names are both stored: change neither.

namespace game {

/// Which set of levels is played. Levels and scores are kept per mode.
enum class GameMode { Template, Sandbox, Tutorial };

/// Which set of vehicle settings is used.
enum class GameDifficulty { Normal, Kids, Fun, Baby };

enum class GameplayType { SinglePlayer, AsyncMultiplayer, AsyncMultiplayerTournament };

enum class RaceDifficulty { Easy, Normal, Hard };

enum class CarTier { None, T1, T2, T3, T4 };

// clang-format off
/// The garage's slots.
enum class VehicleType {
    Car0,  Car1,  Car2,  Car3,  Car4,  Car5,  Car6,  Car7,  Car8,  Car9,  Car10, Car11,
    Car12, Car13, Car14, Car15, Car16, Car17, Car18, Car19, Car20, Car21, Car22, Car23,
};
// clang-format on

inline constexpr int kVehicleTypeCount = 24;
/// Stands for "none given" in a configuration.
inline constexpr VehicleType kNoVehicleType{-1};

constexpr bool IsDefined(VehicleType type) { return type >= VehicleType::Car0 && type <= VehicleType::Car23; }

}  // namespace game
