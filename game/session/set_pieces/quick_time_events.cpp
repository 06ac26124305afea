/*
 * Runs slow-motion events in which an object moves while the vehicle is in a zone's grip. Zones
 * register with the manager on their first frame, and the manager picks the enabled ones when the
 * level has loaded, so a zone must be registered by then to take part. Entering an enabled zone
 * makes the manager start bullet time and a timed wait, while the zone runs its own move. When the
 * wait ends, the manager resets the zone and then tells its listeners.
 */
#include "game/session/set_pieces/quick_time_events.h"

#include "game/session/game_manager.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

RunLocal<Ref<QTEManager>> managerInstance;

}  // namespace

void QTEBehaviur::OnFirstFrame() {
    vehicleLayer_ = Layers::Find("Vehicle");
    trigger_ = Owner().Get<SphereCollider>();
    if (const Ref<QTEManager> manager = QTEManager::Instance()) manager->RegisterQTE(*this);
    if (obstacle) {
        startPosition_ = obstacle->Position();
        startRotation_ = obstacle->Rotation();
    }
}

// The collider is known only after OnFirstFrame. Before that the flag alone is stored, and
// OnTriggerEnter tests it as well.
void QTEBehaviur::SetEnabled(bool enabled) {
    isEnabled_ = enabled;
    if (trigger_) trigger_->SetEnabled(enabled);
}

void QTEBehaviur::OnTriggerEnter(Collider& other) {
    if (!isEnabled_ || wasLaunched_ || other.Owner().Layer() != vehicleLayer_) return;
    const Ref<QTEManager> manager = QTEManager::Instance();
    // Without a manager the move does not start either, since it is the manager that later puts
    // the object back.
    if (!manager) return;
    manager->LaunchQTE(*this);
    // Ends an earlier move first, so that two routines do not pull at the same object.
    currentQTE_.Stop();
    currentQTE_ = StartRoutine(UpdateQTE());
}

Routine QTEBehaviur::UpdateQTE() {
    if (!obstacle || !endTransform) co_return;
    for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
        // Starts from the present position, so each step covers a share of the distance still
        // left: at 0.3 of 3 seconds, a tenth of it. The object therefore closes in faster than on
        // a straight blend. A duration of zero skips the loop and the division.
        obstacle->SetPosition(Lerp(obstacle->Position(), endTransform->Position(), elapsed / duration));
        obstacle->LookAt(endTransform->Position());
        co_await NextFrame();
    }
}

void QTEBehaviur::Reset() {
    if (obstacle) {
        obstacle->SetPosition(startPosition_);
        obstacle->SetRotation(startRotation_);
    }
    currentQTE_.Stop();
}

Ref<QTEManager> QTEManager::Instance() { return *managerInstance; }

void QTEManager::OnCreate() { *managerInstance = *this; }

void QTEManager::OnFirstFrame() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelPreload.Subscribe(this, &QTEManager::HandleLevelPreload);
        session->LevelLoaded.Subscribe(this, &QTEManager::HandleLevelLoaded);
    }
}

void QTEManager::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelPreload.Unsubscribe(this, &QTEManager::HandleLevelPreload);
        session->LevelLoaded.Unsubscribe(this, &QTEManager::HandleLevelLoaded);
    }
    // Cleared only when it still points here, so that destroying an old manager does not drop a
    // newer one.
    if (*managerInstance == this) *managerInstance = nullptr;
}

void QTEManager::HandleLevelLoaded() {
    int budget = maxAmountOfActiveQTE;
    for (const Ref<QTEBehaviur>& qte : qteBehaviurs_) {
        // Forced zones use up the budget too. With a budget of 2, two forced zones at the front
        // leave nothing for the draw, yet a third forced one is still enabled and takes the budget
        // to -1.
        if (qte->forceEnable || (budget > 0 && Random::Range(-1.0f, 1.0f) > 0)) {
            Log::Error("{} ENABLED!", qte->Owner().Name());
            qte->SetEnabled(true);
            --budget;
        } else {
            qte->SetEnabled(false);
        }
    }
}

void QTEManager::LaunchQTE(QTEBehaviur& qte) {
    Log::Error("QTE lunched");
    if (const Ref<GameManager> session = GameManager::Instance()) session->StartBulletTime(qte.duration);
    StartRoutine(WaitAndSignalFinished(qte));
    OnQTEStarted(qte);
}

// Holds a Ref because the zone may be destroyed during the wait, which is why it is tested
// afterwards. The wait is in real seconds, so the slow motion does not stretch it.
Routine QTEManager::WaitAndSignalFinished(Ref<QTEBehaviur> qte) {
    co_await RealSeconds(qte->duration);
    if (!qte) co_return;
    FinishQTE(*qte);
    OnQTEFinished(*qte);
}

void QTEManager::FinishQTE(QTEBehaviur& qte) {
    qte.Reset();
    Log::Error("QTE Finished");
}

int QTEManager::EnabledCount() const {
    return static_cast<int>(
        std::ranges::count_if(qteBehaviurs_, [](const Ref<QTEBehaviur>& qte) { return qte->Enabled(); }));
}

REGISTER(QTEBehaviur, Obstacle) {
    FIELDS(forceEnable, duration, obstacle, endTransform);
    type.Probe("enabled", &QTEBehaviur::Enabled).Probe("running", &QTEBehaviur::IsRunning);
}

REGISTER(QTEManager, Component) {
    FIELDS(maxAmountOfActiveQTE);
    type.Probe("enabledCount", &QTEManager::EnabledCount);
}

}  // namespace game
