/*
 * Holds fixed coefficient tables and finds the row for a kind of tyre by its number. The lists are
 * constants with static storage, so the spans in a row, and the pointer to it that is handed out,
 * stay valid for the whole run and need no owner. The lists have 15, 11 and 18 values, as many as
 * the arrays a, b and c of Wheel.
 */
#include "game/vehicles/carkit/tire_parameters.h"

#include "platform/engine.h"

namespace game {
namespace {

// clang-format off
constexpr float aCompetitionFront[] = {1.5,    0, 1600, 2600, 8.7,   0.014, -0.24,  1, -0.03, -0.0013,  -0.15,   -8.5, -0.29, 17.8, -2.4};
constexpr float aCompetitionRear[]  = {1.5,    0, 1800, 2600, 8.7,   0.014, -0.24,  1, -0.03, -0.0013,  -0.06,   -8.5, -0.29, 17.8, -2.4};
// The supersport lists, lateral and longitudinal, differ from the competition ones in their second
// value alone: here -20 instead of 0.
constexpr float aSuperSportFront[]  = {1.5,  -20, 1600, 2600, 8.7,   0.014, -0.24,  1, -0.03, -0.0013,  -0.15,   -8.5, -0.29, 17.8, -2.4};
constexpr float aSuperSportRear[]   = {1.5,  -27, 1800, 2600, 8.7,   0.014, -0.24,  1, -0.03, -0.0013,  -0.06,   -8.5, -0.29, 17.8, -2.4};
constexpr float aSport[]            = {1.4,    0, 1800, 2600, 8.726, 0,     -0.359, 1,  0,    -0.00611, -0.0322,  0,    0,     0,    0};
constexpr float aTouring[]          = {1.55, -27, 1750, 1900, 7.2,   0.014, -0.24,  1, -0.03, -0.0013,  -0.15,   -8.5, -0.29, 17.8, -2.4};
constexpr float aOffRoad[]          = {1.4,    0, 1800, 2600, 8.7,   0.014, -0.24,  1, -0.03, -0.0013,  -0.06,   -8.5, -0.29, 17.8, -2.4};
constexpr float aTruck[]            = {1.4,    0, 2000, 2600, 8.7,   0.014, -0.24,  1, -0.03, -0.0013,  -0.06,   -8.5, -0.29, 17.8, -2.4};
// One list serves both axles. The drift kinds differ from front to rear only in their longitudinal
// lists, and there only in the first value, 1.6 against 1.8.
constexpr float aDrift[]            = {1.65,   0, 1100, 1200, 10,    0,     -0.4,   1,  0,     0,        0,       0,    0,     0,    0};

constexpr float bCompetitionFront[] = {1.5,  -10, 1950, 23.3, 390, 0.05,  0, 0.055, -0.024, 0.014, 0.26};
constexpr float bCompetitionRear[]  = {1.5,  -12, 1700, 23.3, 370, 0.1,   0, 0.055, -0.024, 0.014, 0.26};
constexpr float bSuperSportFront[]  = {1.5,  -40, 1950, 23.3, 390, 0.05,  0, 0.055, -0.024, 0.014, 0.26};
constexpr float bSuperSportRear[]   = {1.5,  -55, 1700, 23.3, 370, 0.1,   0, 0.055, -0.024, 0.014, 0.26};
constexpr float bSport[]            = {1.65,   0, 1690, 0,    229, 0,     0, 0,     -1,     0,     0};
constexpr float bTouring[]          = {1.65, -55, 1800, 23.3, 410, 0.075, 0, 0.055, -0.024, 0.014, 0.26};
constexpr float bOffRoad[]          = {1.5,    0, 1700, 23.3, 370, 0.1,   0, 0.055, -0.024, 0.014, 0.26};
constexpr float bTruck[]            = {1.5,    0, 2300, 23.3, 370, 0.1,   0, 0.055, -0.024, 0.014, 0.26};
constexpr float bDriftFront[]       = {1.6,    0, 1100, 0,    229, 0,     0, 0,     -1,     0,     0};
constexpr float bDriftRear[]        = {1.8,    0, 1100, 0,    229, 0,     0, 0,     -1,     0,     0};

// Only the competition kinds bring coefficients for the aligning moment; the other rows in kKinds
// have an empty span in this place.
constexpr float cCompetitionFront[] = {2.2, -3.9, -3.9, -1.26, -8.2, 0.025, 0, 0.044, -0.58, 0.18, 0.043, 0.048, -0.0035, -0.18, 0.14, -1.029, 0.27, -1.1};
constexpr float cCompetitionRear[]  = {2.2, -4.1, -3.9, -1.36, -8.1, 0.025, 0, 0.044, -0.58, 0.18, 0.043, 0.048, -0.0035, -0.18, 0.14, -1.029, 0.27, -1.1};

/// In the order of `Tires`: a row for each kind, front then rear.
constexpr TireParameters kKinds[] = {
    {aCompetitionFront, bCompetitionFront, cCompetitionFront}, {aCompetitionRear, bCompetitionRear, cCompetitionRear},
    {aSuperSportFront,  bSuperSportFront,  {}},                {aSuperSportRear,  bSuperSportRear,  {}},
    {aSport,            bSport,            {}},                {aSport,           bSport,           {}},
    {aTouring,          bTouring,          {}},                {aTouring,         bTouring,         {}},
    {aOffRoad,          bOffRoad,          {}},                {aOffRoad,         bOffRoad,         {}},
    {aTruck,            bTruck,            {}},                {aTruck,           bTruck,           {}},
    {aDrift,            bDriftFront,       {}},                {aDrift,           bDriftRear,       {}},
};
// clang-format on

}  // namespace

// Enumerators count from 0, so truck_rear is 11 and picks the twelfth row. The range check catches
// integers that were cast to Tires without naming a kind: the last valid one is 13, drift_rear.
const TireParameters* TireParameters::Of(Tires kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < Count(kKinds) ? &kKinds[index] : nullptr;
}

// A new kind needs its enumerator, a row at the same place in kKinds and its name here. A row out
// of place would silently give other kinds the wrong coefficients.
REGISTER_ENUM(Tires, competition_front, competition_rear, supersport_front, supersport_rear, sport_front, sport_rear,
              touring_front, touring_rear, offroad_front, offroad_rear, truck_front, truck_rear, drift_front,
              drift_rear);

}  // namespace game
