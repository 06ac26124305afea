#pragma once

#include "game/ui/controls/button_command.h"
#include "game/ui/widgets/counters.h"
#include "platform/sprites/sprite_font.h"

namespace game {

class AddFuelCommand;

/// Ticks once a minute of game time, and tells how many minutes passed between its last stop and this start.
class TimeManager : public Component {
public:
    Event<> MinutePassed;

    static Ref<TimeManager> Instance();
    int GetMinutePassed() const { return minutesPassed_; }
    /// Records now as the moment the clock stopped, as its end does. A run that is killed then loses no more.
    static void RecordStop();

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override { RecordStop(); }

    float tmpTime_ = 0;
    int minutesPassed_ = 0;
};

/// The play energy: a level start costs fuel, and the tank refills a unit every few minutes, also while the game is
/// closed.
class FuelManager : public Component {
public:
    /// The count changed; it has been saved.
    Event<> FuelStatusChanged;
    /// With the minutes until the next unit.
    Event<int> FuelTimeChanged;

    static Ref<FuelManager> Instance();

    bool haveEnoughFuel() const { return tmpFuel_ > 0 && tmpFuel_ >= fuelCost_; }
    void consumeFuel();
    void consumeFuel(int cost);
    /// One unit, unless the tank is full.
    void refillFuel();
    void refillFuel(int amount);
    void ReduceRefillTimeByOneMinute();
    void StartCountingTimeToRefillFuel() { Recount(); }
    void calculateTimeRefillToFullFuelTank() { Recount(); }
    void registerPushInQX(const std::string& message, DateTime when);
    bool CanRefillWithVideoAd() const { return tmpFuel_ < fuelTank_; }

    int GetTmpFuel() const { return tmpFuel_; }
    int GetFuelTank() const { return fuelTank_; }
    int GetFuelCost() const { return fuelCost_; }
    int GetOneUnitRefillTimeLeft() const { return tmpTimeToRefillOneFuelUnit_; }
    int GetTimeToFullTank() const { return timeToRefillFuelTankToFull_; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void HandleMinute();
    void StatusChanged();
    void Recount();
    void Fill(int units);

    int fuelTank_ = 10;
    int tmpFuel_ = 10;
    int fuelCost_ = 1;
    int oneFuelUnitReffilTime_ = 3;  ///< Minutes per unit.
    int timeToRefillFuelTankToFull_ = 0;
    int tmpTimeToRefillOneFuelUnit_ = 0;
    std::string fullFuelPushTxt_;
    int totalMinutesSinceLastStop_ = 0;
};

/// Shows the fuel in the tank, and the minutes to the next unit.
class FuelCounter : public Component {
public:
    Ref<SpriteFont> tmpFuelStatus, fuelTank, timeCounterToNextRefill;
    Ref<Object> timer;

private:
    void OnFirstFrame() override;
    void ShowCount();
    void ShowTime(int minutes);

    Ref<FuelManager> fuelMan_;
};

/// Shows the minutes to the next unit, when its window opens or once.
class FuelTimer : public Component {
public:
    std::string menuName;
    bool updateOnMenuWindowOpen = false;
    Ref<SpriteFont> timeCounterTonNextRefill;

private:
    void OnFirstFrame() override;
    void Refresh();
};

/// Tells a fuel reward button, and the counts beside it, how many units it gives.
class FuelRewardCount : public Component {
public:
    int fuelReward = 1;
    std::vector<Ref<DisplayItemCount>> itemCountDisplay;
    Ref<AddFuelCommand> addFuelCommand;

private:
    void OnFirstFrame() override;
    void ReadRemote();
    void Refresh();
};

class AddFuelCommand : public ButtonCommand {
public:
    int fuelCount = 1;

protected:
    void HandlePressed(Button&) override;
};

/// Starts the chosen level when there is fuel for it, and otherwise offers more.
class StartGame : public Component {
public:
    Ref<Button> button;

    /// Takes the fuel of one start; false, with the fuel pop-up open, when there is too little.
    static bool PayForStart();

protected:
    void OnCreate() override;
    virtual void HandleButtonUp(Button& button);
};

}  // namespace game
