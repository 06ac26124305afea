/*
 * Keeps a tank of fuel that is spent to start levels and refills by one unit after a set number of
 * minutes, also for time spent away. TimeManager turns physics steps into a minute event and works
 * out the minutes since the stored stop time; FuelManager credits those on its first frame and
 * then counts down with the event. Changes of the count go through StatusChanged, which saves,
 * restarts the countdown and tells the displays. The stop time has to be read before FuelManager's
 * first frame, since StatusChanged writes over it.
 */
#include "game/garage/economy/fuel_manager.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/startup/application_initialization.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/menus/stack/menu_window.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/levels/level_loader.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

constexpr const char* kFuelKey = "tmpFuel";
constexpr const char* kUnitTimeKey = "tmpTimeToRefillOneFuelUnit";
constexpr const char* kStopKey = "TimeWhenStopCounting";
// Used both to write and to parse the stop time, so the two must stay alike; a stored time in
// another format fails to parse and credits no time away.
constexpr const char* kStopFormat = "yyyy-MM-dd HH:mm:ss";
constexpr int kDefaultTank = 10, kDefaultCost = 1, kDefaultRefillMinutes = 3;
constexpr float kSecondsPerMinute = 60;
constexpr const char* kNotEnoughFuelPopup = "NotEnoughFuelPopup";

// Both are filled in by OnCreate and are empty until then, which is why users of Instance() test
// the result.
RunLocal<Ref<TimeManager>> clock;
RunLocal<Ref<FuelManager>> tank;

/// A sum or a product of counts that stops at the ends of an int rather than wrap round.
int Saturated(int64_t value) {
    // Callers must do their sums in int64_t before passing them in: a tank of 1,000,000,000 units
    // at 3 minutes each needs 3,000,000,000 minutes, which is held at 2,147,483,647.
    return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string Minutes(int minutes) { return fmt::format("{} MIN", minutes); }

void Show(const Ref<SpriteFont>& font, std::string text) {
    if (font) font->text = std::move(text);
}

}  // namespace

// ---- The minute clock

Ref<TimeManager> TimeManager::Instance() { return *clock; }

// A part of a minute is dropped. If the device clock was set back, the result is negative, and
// FuelManager credits time away just when it is above 0.
void TimeManager::OnCreate() {
    *clock = this;
    tmpTime_ = 0;
    const std::string stopped = RemotePrefsAgent::GetString(kStopKey);
    if (stopped.empty()) return;
    if (const std::optional<DateTime> stop = DateTime::TryParse(stopped, kStopFormat))
        minutesPassed_ = int((Calendar::Now() - *stop).TotalMinutes());
}

void TimeManager::OnPhysicsStep() {
    tmpTime_ += Time::FixedStep();
    // The event comes on the first step that goes past 60 seconds, and counting starts again from
    // 0 without carrying over the excess.
    if (tmpTime_ <= kSecondsPerMinute) return;
    tmpTime_ = 0;
    MinutePassed.Raise();
}

// Just sets the value; StatusChanged calls Save afterwards, together with the fuel count.
void TimeManager::RecordStop() { RemotePrefsAgent::SetString(kStopKey, Calendar::Now().Format(kStopFormat)); }

// ---- The tank

Ref<FuelManager> FuelManager::Instance() { return *tank; }

void FuelManager::OnCreate() { *tank = this; }

// The remote values are read and corrected first, because crediting the time away divides by the
// refill time and is limited by the tank size.
void FuelManager::OnFirstFrame() {
    if (const Ref<TimeManager> minutes = TimeManager::Instance()) {
        minutes->MinutePassed.Subscribe(this, &FuelManager::HandleMinute);
        totalMinutesSinceLastStop_ = minutes->GetMinutePassed();
    }
    // Remote values that no tank can have give the defaults: a tank below one unit, a price below nothing, or a refill
    // below one minute, which would divide by nothing.
    fuelTank_ = QuorixUtil::GetRemoteParameterInt("FUEL_TANK", kDefaultTank);
    if (fuelTank_ < 1) fuelTank_ = kDefaultTank;
    oneFuelUnitReffilTime_ = QuorixUtil::GetRemoteParameterInt("ONE_FUEL_UNIT_REFILL_TIME", kDefaultRefillMinutes);
    if (oneFuelUnitReffilTime_ < 1) oneFuelUnitReffilTime_ = kDefaultRefillMinutes;
    fuelCost_ = QuorixUtil::GetRemoteParameterInt("FUEL_DEFAULT_COST", kDefaultCost);
    if (fuelCost_ < 0) fuelCost_ = kDefaultCost;
    fullFuelPushTxt_ = QuorixUtil::GetRemoteParameter("FULL_FUEL_TANK_MESSAGE");
    // A stored count below nothing is an empty tank.
    tmpFuel_ = std::max(RemotePrefsAgent::GetInt(kFuelKey, fuelTank_), 0);
    tmpTimeToRefillOneFuelUnit_ = RemotePrefsAgent::GetInt(kUnitTimeKey, oneFuelUnitReffilTime_);
    if (totalMinutesSinceLastStop_ > 0) {
        // Whole units are credited: 10 minutes away at 3 minutes a unit give 3, so a tank at 4
        // goes to 7. Fill stops at the size of the tank.
        Fill(totalMinutesSinceLastStop_ / oneFuelUnitReffilTime_);
        StatusChanged();
    }
    if (tmpFuel_ < fuelTank_) {
        timeToRefillFuelTankToFull_ = Saturated((int64_t(fuelTank_) - tmpFuel_) * oneFuelUnitReffilTime_);
        tmpTimeToRefillOneFuelUnit_ = timeToRefillFuelTankToFull_ < 1 ? 0 : oneFuelUnitReffilTime_;
        FuelTimeChanged.Raise(tmpTimeToRefillOneFuelUnit_);
    }
    StatusChanged();
}

// Adds up to the size of the tank: 8 and 5 more in a tank of 10 make 10, and the countdown stops
// at 0. It neither saves nor raises events, so callers follow it with StatusChanged.
void FuelManager::Fill(int units) {
    // A reward below nothing, from a remote parameter, leaves the tank empty rather than in debt.
    tmpFuel_ = Saturated(std::max<int64_t>(int64_t(tmpFuel_) + units, 0));
    if (tmpFuel_ < fuelTank_) return;
    tmpFuel_ = fuelTank_;
    tmpTimeToRefillOneFuelUnit_ = 0;
}

// Takes the price of a level start. If the fuel falls short, the count stays as it is, yet the
// state is still saved and the displays are told.
void FuelManager::consumeFuel() {
    if (tmpFuel_ >= fuelCost_ && tmpFuel_ > 0) tmpFuel_ = std::max(tmpFuel_ - fuelCost_, 0);
    StatusChanged();
}

// Unlike the overload without a cost, this one returns silently when the fuel falls short, with no
// save and no event.
void FuelManager::consumeFuel(int cost) {
    if (tmpFuel_ < cost) return;
    tmpFuel_ = Saturated(std::max(int64_t(tmpFuel_) - cost, int64_t(0)));
    StatusChanged();
}

// The step that the countdown takes when it runs out. A tank that is full, or holds more than its
// size because the remote size was lowered, gains nothing and raises nothing.
void FuelManager::refillFuel() {
    if (tmpFuel_ >= fuelTank_) return;
    ++tmpFuel_;
    StatusChanged();
}

void FuelManager::refillFuel(int amount) {
    Fill(amount);
    StatusChanged();
}

void FuelManager::ReduceRefillTimeByOneMinute() {
    // With 1 minute left this reaches 0 and adds a unit, after which StatusChanged sets a new
    // countdown.
    if (--tmpTimeToRefillOneFuelUnit_ < 1) refillFuel();
}

// The stop time is written with the count, so that a run that is killed does not credit the same minutes twice.
void FuelManager::StatusChanged() {
    RemotePrefsAgent::SetInt(kFuelKey, tmpFuel_);
    RemotePrefsAgent::SetInt(kUnitTimeKey, tmpTimeToRefillOneFuelUnit_);
    if (TimeManager::Instance()) TimeManager::RecordStop();
    RemotePrefsAgent::Save();
    // Recount must run before the event, because FuelCounter reads the time to the next unit from
    // its handler.
    Recount();
    FuelStatusChanged.Raise();
}

// With 7 units in a tank of 10 at 3 minutes each, the full refill takes 9 minutes and the next
// unit 3. A full tank gives 0 and an overfull one a negative number; both set the unit time to 0.
// Since this follows each change of the count, the countdown to the next unit then starts from the
// full refill time.
void FuelManager::Recount() {
    timeToRefillFuelTankToFull_ = Saturated(int64_t(oneFuelUnitReffilTime_) * (int64_t(fuelTank_) - tmpFuel_));
    tmpTimeToRefillOneFuelUnit_ = timeToRefillFuelTankToFull_ < 1 ? 0 : oneFuelUnitReffilTime_;
    FuelTimeChanged.Raise(tmpTimeToRefillOneFuelUnit_);
}

void FuelManager::HandleMinute() {
    // A unit time of 0 means that nothing is being refilled, so the first test keeps it from going
    // below 0. On reaching 0, refillFuel adds the unit and, through Recount, sets the next
    // countdown, or 0 once the tank is full.
    if (tmpTimeToRefillOneFuelUnit_ > 0 && --tmpTimeToRefillOneFuelUnit_ == 0) refillFuel();
    if (timeToRefillFuelTankToFull_ > 0) --timeToRefillFuelTankToFull_;
    FuelTimeChanged.Raise(tmpTimeToRefillOneFuelUnit_);
}

void FuelManager::registerPushInQX(const std::string& message, DateTime when) {
    sdk::Quorix::ScheduleGameNotification(message, when);
}

// ---- Displays

void FuelCounter::OnFirstFrame() {
    fuelMan_ = FuelManager::Instance();
    if (!fuelMan_) return;
    fuelMan_->FuelStatusChanged.Subscribe(this, &FuelCounter::ShowCount);
    fuelMan_->FuelTimeChanged.Subscribe(this, &FuelCounter::ShowTime);
    // Draws the present state at once, since the manager may have raised its events before this
    // display subscribed.
    ShowCount();
}

void FuelCounter::ShowCount() {
    if (!fuelMan_) return;
    Show(tmpFuelStatus, fmt::format("{}", fuelMan_->GetTmpFuel()));
    Show(fuelTank, fmt::format("{}", fuelMan_->GetFuelTank()));
    if (!timeCounterToNextRefill) return;
    const int minutes = fuelMan_->GetOneUnitRefillTimeLeft();
    // At 0 the text is left as it was and the timer object is hidden instead.
    if (minutes >= 1) Show(timeCounterToNextRefill, Minutes(minutes));
    if (timer) timer->SetActive(minutes >= 1);
}

void FuelCounter::ShowTime(int) {
    if (fuelMan_) Show(timeCounterToNextRefill, Minutes(fuelMan_->GetOneUnitRefillTimeLeft()));
}

// Writes the time once on the first frame or, with updateOnMenuWindowOpen, whenever the window
// called menuName opens. It does not follow the minute event, so the text stands still in between.
void FuelTimer::OnFirstFrame() {
    if (!updateOnMenuWindowOpen) return Refresh();
    MenuManager::Instance().MenuOpen.Subscribe(this, [this](MenuWindow& window) {
        if (window.Name() == menuName) Refresh();
    });
}

void FuelTimer::Refresh() {
    const Ref<FuelManager> fuel = FuelManager::Instance();
    Show(timeCounterTonNextRefill, fuel ? Minutes(fuel->GetOneUnitRefillTimeLeft()) : "NAN");
}

// Shows the reward set on the component at first and replaces it when the remote values are ready.
// A successful purchase writes the numbers again.
void FuelRewardCount::OnFirstFrame() {
    StoreManager::Instance().InAppPurchuaseSuccess.Subscribe(this, [this](const std::string&) { Refresh(); });
    Refresh();
    ApplicationInitialization::WhenInitialized(this, &FuelRewardCount::ReadRemote);
}

void FuelRewardCount::ReadRemote() {
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &FuelRewardCount::ReadRemote);
    // The present reward is passed as the default, so it stays when there is no remote value.
    fuelReward = QuorixUtil::GetRemoteParameterInt("VIDEO_AD_FUEL_REWARD", fuelReward);
    Refresh();
}

void FuelRewardCount::Refresh() {
    // The command gets the same number that the displays show, so that the button gives what the
    // player was promised.
    if (addFuelCommand) addFuelCommand->fuelCount = fuelReward;
    for (const Ref<DisplayItemCount>& display : itemCountDisplay)
        if (display) display->SetCount(fuelReward);
}

void AddFuelCommand::HandlePressed(Button&) {
    const Ref<FuelManager> fuel = FuelManager::Instance();
    if (!fuel) return Log::Error("fuel manager is null in this context");
    fuel->refillFuel(fuelCount);
}

// ---- The start button

bool StartGame::PayForStart() {
    const Ref<FuelManager> fuel = FuelManager::Instance();
    if (!fuel) return true;
    if (!fuel->haveEnoughFuel()) {
        MenuManager::Instance().OpenMenu(kNotEnoughFuelPopup);
        return false;
    }
    fuel->consumeFuel();
    return true;
}

void StartGame::OnCreate() {
    // Without a button set, the one on the same object is used; if there is none either, the
    // component does nothing.
    if (!button) button = Owner().Get<Button>();
    if (button) button->ButtonUp.Subscribe(this, &StartGame::HandleButtonUp);
}

// Fuel is checked before the map closes, so that a refused start leaves the map open under the
// popup. It is spent before the level loads, and consumeFuel saves the new count at once, so
// leaving during the load does not give it back.
void StartGame::HandleButtonUp(Button&) {
    const Ref<FuelManager> fuel = FuelManager::Instance();
    if (fuel && !fuel->haveEnoughFuel()) return MenuManager::Instance().OpenMenu(kNotEnoughFuelPopup);
    MenuManager::Instance().CloseMenu("Map", false);
    if (fuel) fuel->consumeFuel();
    LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());
}

REGISTER(TimeManager, Component) {}
REGISTER(FuelManager, Component) { type.Probe("tmpFuel", &FuelManager::GetTmpFuel); }
REGISTER(FuelCounter, Component) { FIELDS(tmpFuelStatus, fuelTank, timeCounterToNextRefill, timer); }
REGISTER(FuelTimer, Component) { FIELDS(menuName, updateOnMenuWindowOpen, timeCounterTonNextRefill); }
REGISTER(FuelRewardCount, Component) { FIELDS(fuelReward, itemCountDisplay, addFuelCommand); }
REGISTER(AddFuelCommand, ButtonCommand) { FIELDS(fuelCount); }
REGISTER(StartGame, Component) { FIELDS(button); }

}  // namespace game
