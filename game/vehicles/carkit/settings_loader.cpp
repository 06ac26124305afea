/*
 * Fetches setup texts over the network, keeps them, and applies them to the car and its trailer. A
 * download only stores its texts; a later LoadCar by name hands them to LoadFromData, whereas
 * LoadCar with texts applies those at once and leaves the stored ones alone. The static functions
 * work through the instance that OnCreate records, so a SettingsLoader must have been created
 * before anything is loaded.
 */
#include "game/vehicles/carkit/settings_loader.h"

#include "game/session/game_manager.h"
#include "game/vehicles/car.h"
#include "game/vehicles/carkit/car_dynamics.h"
#include "game/vehicles/carkit/setup.h"
#include "game/vehicles/trailer.h"
#include "platform/net/web_request.h"

namespace game {
namespace {

constexpr std::string_view kNotFound = "CAR SETTING\nNOT FOUND";

// Shared by the static functions, so that callers need not have a loader at hand.
struct LoaderState {
    Ref<SettingsLoader> instance;
    Ref<Car> car;
    std::optional<std::string> settingsData, settingsDataTrailer;
};
RunLocal<LoaderState> state;

}  // namespace

// The Setup is needed only while the text is read, as the values end up in the car's other
// components. LoadSetup logs a setup error instead of passing it on, so the Setup is removed after
// a bad text too.
void KalderCarSettingsProcessor::LoadSetting(std::string_view data, CarDynamics& carDynamics) {
    Setup& setup = carDynamics.Owner().Add<Setup>();
    setup.LoadSetup(data);
    setup.DestroyComponentNow();
}

void SettingsLoader::OnCreate() { state->instance = this; }

std::optional<std::string>& SettingsLoader::SettingsData() { return state->settingsData; }
std::optional<std::string>& SettingsLoader::SettingsDataTrailer() { return state->settingsDataTrailer; }

Ref<Car> SettingsLoader::GetCar() {
    if (!state->car) state->car = Find::First<Car>();
    return state->car;
}

void SettingsLoader::LoadCar(const std::optional<std::string>& carData, const std::optional<std::string>& trailerData) {
    // Checked before the instance, so a scene without a loader is no fault when there is nothing
    // to apply.
    if (!carData || carData->empty()) return;
    if (!state->instance) throw Fault("there is no SettingsLoader in the scene");
    state->instance->LoadFromData(carData, trailerData);
}

void SettingsLoader::LoadCar(std::string_view, bool forceSettingsReload) {
    if (!state->settingsData || forceSettingsReload) return;
    if (!state->instance) throw Fault("there is no SettingsLoader in the scene");
    state->instance->LoadFromData();
}

void SettingsLoader::LoadCarWWW(std::string name, std::function<void(std::optional<std::string>)> downloadCallback) {
    if (!state->instance) throw Fault("there is no SettingsLoader in the scene");
    state->instance->StartRoutine(state->instance->LoadCarSettingsWWW(std::move(name), std::move(downloadCallback)));
}

void SettingsLoader::LoadFromData(const std::optional<std::string>& carData,
                                  const std::optional<std::string>& trailerData) {
    KalderCarSettingsProcessor processor;
    // Car and trailer are handled apart: a missing car, or one without CarDynamics, does not keep
    // the trailer from getting its text.
    if (const Ref<Car> car = GetCar()) {
        if (const Ref<CarDynamics> dynamics = car->Owner().Get<CarDynamics>(); dynamics && carData)
            processor.LoadSetting(*carData, *dynamics);
    }
    const Ref<GameManager> session = GameManager::Instance();
    const Ref<Trailer> trailer = session ? session->GetTrailer() : Ref<Trailer>();
    if (!trailer || !trailerData) return;
    if (const Ref<CarDynamics> dynamics = trailer->Owner().Get<CarDynamics>())
        processor.LoadSetting(*trailerData, *dynamics);
}

// Takes its parameters by value because the routine goes on after its caller has returned;
// references could dangle once it waits. It downloads the car's text, then the trailer's, and only
// then looks at the results.
Routine SettingsLoader::LoadCarSettingsWWW(std::string carName,
                                           std::function<void(std::optional<std::string>)> downloadCallback) {
    Log::Info("START REQUEST:{}{}.txt", levelURL, carName);
    const std::shared_ptr<WebRequest> carRequest = WebRequest::Get(levelURL + carName + ".txt");
    co_await carRequest;
    // Looked up after the wait, so the trailer asked about is the one present by now.
    const Ref<GameManager> session = GameManager::Instance();
    std::shared_ptr<WebRequest> trailerRequest;
    if (session && session->GetTrailer()) {
        // For a car named "truck" this requests "truck_trailer.txt".
        trailerRequest = WebRequest::Get(levelURL + GetTrailerFileName(carName) + ".txt");
        co_await trailerRequest;
    }
    if (!carRequest->Succeeded()) {
        downloadCallback(std::string(kNotFound));
        co_return;
    }
    // Stored before the callback runs, so the callback may already call LoadCar by name.
    state->settingsData = carRequest->Text();
    if (trailerRequest && trailerRequest->Succeeded()) state->settingsDataTrailer = trailerRequest->Text();
    downloadCallback(std::nullopt);
}

REGISTER(SettingsLoader, Component) { FIELDS(levelURL); }

}  // namespace game
