#include "game/session/messages/message_manager.h"

#include "game/foundation/startup/component_singleton.h"
#include "game/goals/parking/precise_parking_finish.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_display_manager.h"
#include "game/vehicles/trailer.h"
#include "game/vehicles/vehicle.h"
#include "platform/core/text.h"

namespace game {
namespace {

constexpr int kFirstDigit = 3;
constexpr float kWarningAnimationTime = 0.5f;
const MessageStyle kDigitStyle{Color(32 / 255.0f, 179 / 255.0f, 1)};

}  // namespace

Ref<MessageManager> MessageManager::Instance() { return SceneSingleton<MessageManager>(); }

void MessageManager::OnFirstFrame() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.GameRestart.Subscribe(this, &MessageManager::StopCountDown);
        session.GameFinished.Subscribe(this, &MessageManager::StopCountDown);
        session.LevelLoaded.Subscribe(this, &MessageManager::WatchEndZone);
    });
}

void MessageManager::PlayCountDown() {
    countDown_.Stop();
    countDown_ = StartRoutine(CountDown());
}

void MessageManager::StopCountDown() {
    std::exchange(countDown_, {}).Stop();
    // The slot is forgotten once stopped: a later stop, at every restart and finish, must not cut off the message that
    // has come to show in it since.
    MessageDisplayManager::Instance()->StopMessageDisplay(
        std::exchange(lastMessageId_, MessageDisplayManager::kRefused));
    CountdownCanceled.Raise();
}

Routine MessageManager::CountDown() {
    const Ref<MessageDisplayManager> display = MessageDisplayManager::Instance();
    for (int digit = kFirstDigit; digit > 0; --digit) {
        lastMessageId_ =
            display->DisplayMessage(ToText(digit), kDigitStyle, countdownAnimationTime, countdownDisplayTime);
        co_await RealSeconds(countdownAnimationTime + countdownDisplayTime);
        display->StopMessageDisplay(std::exchange(lastMessageId_, MessageDisplayManager::kRefused));
    }
    countDown_ = {};
    CountdownFinished.Raise();
}

void MessageManager::WatchEndZone() {
    const Ref<Vehicle> vehicle = GameManager::Instance()->GetVehicle();
    vehicle->EndGameTriggerEntered.Subscribe(
        this, [this, vehicle] { HandleEndZoneEntered(!vehicle->CorrectApproachAngle()); });
    for (const Ref<Trailer>& trailer : GameManager::Instance()->Trailers()) {
        trailer->EndGameTriggerEntered.Subscribe(
            this, [this, trailer] { HandleEndZoneEntered(!trailer->CorrectApproachAngle()); });
    }
}

void MessageManager::HandleEndZoneEntered(bool isApproachWrong) {
    const Ref<WaypointManager> route = WaypointManager::Instance();
    if (route && !route->VisitedAll()) Warn("Complete the\ncourse first!");
    if (isApproachWrong) Warn("Turn around!");
}

void MessageManager::OnFrame() {
    // The approach is warned of as the place is entered, but a vehicle can come in at a slant and straighten up the
    // wrong way round, or stay after the warning has gone: as long as it waits there, it is told again.
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || session->GetGameState() != GameState::Playing) return;
    const Ref<PreciseParkingFinish> parking = session->FinishMonitor().As<PreciseParkingFinish>();
    if (parking && parking->IsStoppedFacingAway()) Warn("Turn around!");
}

void MessageManager::Warn(std::string_view text) {
    if (std::exchange(turnAroundActive_, true)) return;
    CallAfter(warningMessageDuration, [this] { turnAroundActive_ = false; });
    MessageDisplayManager::Instance()->DisplayMessage(text, MessageStyle::Warning(), kWarningAnimationTime,
                                                      warningMessageDuration);
}

REGISTER(MessageManager, Component) {
    FIELDS(warningMessageDuration, countdownDisplayTime, countdownAnimationTime)
        .Probe("CountDownRunning", &MessageManager::CountDownRunning);
}

}  // namespace game
