/*
 * Keeps a mark over the moving obstacle of a quick-time event. The manager's start and finish
 * events switch the mark on and off; in between, a routine carries the obstacle's position from
 * the game camera's viewport into the touch camera's space on each frame. That routine has no end
 * of its own, so its handle is kept to stop it.
 */
#include "game/menus/hud/qte_tap_indicator.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/session/set_pieces/quick_time_events.h"
#include "game/ui/touch/drag_observer.h"
#include "platform/render/camera.h"

namespace game {

void QTETapIndicator::OnFirstFrame() {
    if (const Ref<QTEManager> manager = QTEManager::Instance()) {
        manager->QTEStarted.Subscribe(this, &QTETapIndicator::HandleStarted);
        manager->QTEFinished.Subscribe(this, &QTETapIndicator::HandleFinished);
    }
    if (indicator) indicator->SetActive(false);
}

void QTETapIndicator::OnDestroy() {
    if (const Ref<QTEManager> manager = QTEManager::Instance()) {
        manager->QTEStarted.UnsubscribeAll(this);
        manager->QTEFinished.UnsubscribeAll(this);
    }
}

void QTETapIndicator::HandleStarted(QTEBehaviur& qte) {
    if (!indicator) return;
    // Should an event start before the last one has finished, two followers would pull the mark
    // towards different objects.
    updateRoutine.Stop();
    updateRoutine = StartRoutine(Follow(qte.obstacle));
    indicator->SetActive(true);
}

void QTETapIndicator::HandleFinished(QTEBehaviur&) {
    if (!indicator) return;
    updateRoutine.Stop();
    updateRoutine = {};
    indicator->SetActive(false);
}

// Smoothed on real time, so that it keeps up in the slow motion of the event.
Routine QTETapIndicator::Follow(Ref<Object> target) {
    while (true) {
        const Ref<Camera> world = CameraSettingsManager::Instance().GetCurrentCamera();
        const Ref<DragObserver> touch = DragObserver::Instance();
        if (target && world && touch && touch->Cam() && indicator) {
            const Vector3 viewport = world->WorldToViewportPoint(target->Position());
            Vector3 place = touch->Cam()->ViewportToWorldPoint(viewport);
            // Only x and y are followed; the mark keeps its own depth.
            place.z = indicator->Position().z;
            // A frame of 1/60 second closes about 22% of the gap (1 - e^-0.25). The exponential
            // makes two half-length frames cover as much as one whole frame, whatever the frame
            // rate.
            const float share = 1 - std::exp(-kFollowRate * Time::RealDelta());
            indicator->SetPosition(indicator->Position() + (place - indicator->Position()) * share);
        }
        co_await NextFrame();
    }
}

REGISTER(QTETapIndicator, Component) { FIELDS(indicator); }

}  // namespace game
