#pragma once

#include "game/session/messages/message_style.h"
#include "platform/engine.h"
#include "platform/math/key_curve.h"

namespace game {

class ChangeDoorCommand;

/// The kinds of good and bad driving that passengers notice. The numbers are stored.
enum class ComfortPointsType {
    Doors,
    Crossroad,
    Speed,
    Sign,
    Braking,
    Crash,
    Waypoint,
    Seatbelt,
    Blinkers,
    DoubleLine,
    HeadLights,
    Wipers
};

/// The comfort of the passengers on a bus level, in points: they start at `startPoints` with each vehicle, rise with
/// every bonus and fall with every penalty that the rule checks report, each with a short message, and the level is
/// lost when they reach `minPoints`. Opening the doors at a stop plays the stop's short scene.
class ComfortPoints : public Component {
public:
    /// What a kind adds as a bonus and as a penalty, each times the caller's multiplier.
    struct Points {
        float bonus = 40;
        float penalty = -40;
    };

    float startPoints = 500;
    float minPoints = 0;  ///< Reaching it loses the level.
    float maxPoints = 1000;
    Points doorsPoints;
    Points crossroadPoints;
    Points speedPoints{5, -40};
    Points signPoints;
    Points waypointPoints{40, -10};  ///< The penalty is per second late.
    Points blinkersPoints;
    Points seatbeltPoints;
    Points headLightsPoints;
    Points wipersPoints;
    float crashPoints = -40;  ///< Not multiplied.
    float doubleLinePoints = -40;
    float brakingPoints = -40;
    bool trackBraking = false;  ///< Off, braking is neither checked nor punished.

    // Read by the rule checks. Times are game seconds, speeds km/h.
    float nextPenalityTimeForCrash = 2;
    float nextPenalityTimeForSpeed = 5;
    float nextRewardTimeForSpeed = 5;  ///< 0 or less: no bonus for good speed.
    float allowedSpeedExced = 5;
    float allowedTimeForExceededSpeed = 1;
    float defaultSpeedLimit = 90;
    float nextPenalityTimeForSeatbelt = 5;
    float nextPenalityTimeForHeadlights = 10;
    float nextPenalityTimeForWipers = 10;
    float nextPenalityTimeForDoubleLine = 5;
    float safeBrakingSpeed = 2;
    float nextPenalityTimeForBrake = 2;
    KeyCurve brakeTimeAllowed;  ///< Seconds of braking allowed, by speed.
    bool contantCurveTimeCalculate = false;
    std::vector<Ref<Object>> objectsToDisableOnCutScene;  ///< The HUD that the stop's scene hides.
    MessageStyle penalityStyle{Color::Red(), true, MessageIcon::None};
    MessageStyle bonusStyle{Color::Green(), true, MessageIcon::None};

    float currentPoints = 0;
    float _lastCrashTime = 0;
    float CurrentBrakingValue = 0;  ///< How much of the allowed braking time is used, 0 to 1.
    float NextBusStopTime = 0;      ///< When the bus is due at the active stop.
    Ref<ChangeDoorCommand> ChangeDoorButton;
    bool Seatbelts = false;
    bool HeadLights = false;
    // Whether that verdict, bonus or penalty, has been given.
    bool SeatbeltBonusGranted = false;
    bool HeadLightsBonusGranted = false;
    bool WipersBonusGranted = false;

    /// Absent on levels that are not scored by comfort.
    static Ref<ComfortPoints> Instance();

    void IncreasePoints(ComfortPointsType type, float multiplier);
    void DecreasePoints(ComfortPointsType type, float multiplier);
    void StartBussStopCutscene();
    /// Hides the listed HUD objects, or shows them again.
    void SetupHUDForCutscene(bool isCutscene);

    float CurrentPoints() const { return currentPoints; }

    bool Wipers() const { return wipers_; }
    /// Also starts or stops the car's wiper animations.
    void SetWipers(bool on);

private:
    void OnFirstFrame() override;

    void HandleVehicleLoaded();
    void HandleCrash(const Collision& collision);
    void ShowMessage(std::string_view text, const MessageStyle& style) const;
    Routine BusStopCutscene();

    bool wipers_ = false;
    RoutineHandle cutscene_;
};

}  // namespace game
