#include "game/goals/finish/delay_start.h"

#include "game/session/game_manager.h"
#include "game/vehicles/car.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "platform/sprites/sprite_font.h"

namespace game {
namespace {

void Switch(const std::vector<Ref<Object>>& lights, bool on) {
    for (const Ref<Object>& light : lights) light->SetActive(on);
}

/// The three lamps of a gantry.
void SwitchThree(const std::vector<Ref<Object>>& lights, bool on) {
    for (int i = 0; i < 3; ++i) At(lights, i)->SetActive(on);
}

}  // namespace

void DelayStart::OnCreate() {
    number->text.clear();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &DelayStart::HoldCar);
        session.LevelLoaded.Subscribe(this, [this] {
            StopAllRoutines();
            StartRoutine(CountDown());
        });
    });
}

void DelayStart::HoldCar() {
    car_ = Find::First<Car>();
    car_->SetCanDrive(false);
    Switch(RedLights, true);
    Switch(GreenLights, false);
    Switch(LightFrames, true);
}

Routine DelayStart::CountDown() {
    // In a sandbox level the session lets the car go as soon as the level has loaded, after this start: the lights hold
    // it again once that frame is over, until they turn green.
    co_await EndOfFrame();
    if (car_) car_->SetCanDrive(false);
    number->SetColor(redCol);
    co_await Seconds(1);
    for (int left = timeToStart; left > 0; --left) {
        number->text = fmt::to_string(left);
        At(RedLights, left - 1)->SetActive(false);
        co_await Seconds(1);
    }
    number->SetColor(greenCol);
    number->text = "GO!";
    SwitchThree(GreenLights, true);
    if (car_) {
        car_->SetCanDrive(true);
        Log::Info("{}", car_->GetDrivetrain()->gear);
    }
    co_await Seconds(1);
    SwitchThree(LightFrames, false);
    number->text.clear();
}

REGISTER(DelayStart, Component) { FIELDS(number, timeToStart, RedLights, GreenLights, LightFrames, greenCol, redCol); }

}  // namespace game
