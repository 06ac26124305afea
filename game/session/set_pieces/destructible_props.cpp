/*
 * Brings loose scenery back into a playable state around the events of the session. One component
 * restores the poses of its children and another wakes sleeping bodies when a level has been
 * loaded; the third changes its object's layer on a hit and undoes that with the next vehicle
 * load. The session may appear later than these components, so each subscribes once it is there,
 * and drops its subscriptions when destroyed.
 */
#include "game/session/set_pieces/destructible_props.h"

#include "game/session/game_manager.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"

namespace game {

void DestructableCommonElements::OnFirstFrame() {
    // The lists are public and may already hold entries; old ones would shift the poses against
    // the order of the children, by which they are matched.
    childrenPositions.clear();
    childrenRotations.clear();
    for (const Ref<Object>& child : Owner().Children()) {
        childrenPositions.push_back(child->Position());
        childrenRotations.push_back(child->Rotation());
    }
    // With a session already present the subscription is made at once; otherwise InstanceInit
    // calls the same method later.
    if (GameManager::Instance()) return OnGameManagerInit();
    GameManager::InstanceInit->Subscribe(this, &DestructableCommonElements::OnGameManagerInit);
}

void DestructableCommonElements::OnGameManagerInit() {
    // Keeps a further InstanceInit from subscribing to LevelLoaded a second time.
    GameManager::InstanceInit->UnsubscribeAll(this);
    if (const Ref<GameManager> session = GameManager::Instance())
        session->LevelLoaded.Subscribe(this, &DestructableCommonElements::ResetDestructableElements);
}

void DestructableCommonElements::ResetDestructableElements() {
    const std::vector<Ref<Object>> children = Owner().Children();
    // The smaller count keeps both lists in range when children have come or gone: 5 stored poses
    // and 3 children set 3 poses.
    const size_t stored = std::min(children.size(), childrenPositions.size());
    for (size_t i = 0; i < stored; ++i) children[i]->SetPose(childrenPositions[i], childrenRotations[i]);
}

void DestructableCommonElements::OnDestroy() {
    // The object may go before or after the session appeared, so both possible subscriptions are
    // dropped.
    GameManager::InstanceInit->UnsubscribeAll(this);
    if (const Ref<GameManager> session = GameManager::Instance()) session->LevelLoaded.UnsubscribeAll(this);
}

void ChangeLayerOnCollision::OnFirstFrame() {
    // Whatever layer the object has on its first frame is the one that each vehicle load restores.
    initialLayer = Owner().Layer();
    // Looked up once, so changing layerAfterCollision afterwards has no effect on later hits.
    collisionLayer = Layers::Require(layerAfterCollision);
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &ChangeLayerOnCollision::HandleVehicleLoaded);
    });
}

void ChangeLayerOnCollision::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->VehicleLoaded.UnsubscribeAll(this);
}

void ChangeLayerOnCollision::OnCollisionEnter(const Collision& collision) {
    if (collision.object && collision.object->Layer() == Layers::Find("Vehicle")) Owner().SetLayer(collisionLayer);
}

void ChangeLayerOnCollision::HandleVehicleLoaded() { Owner().SetLayer(initialLayer); }

void AdditionalRigidbodyHelper::OnCreate() {
    // Collected once, on creation; bodies added below the object later are not woken.
    rigidbodies = Owner().GetAllInChildren<RigidBody>();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelLoaded.Subscribe(this, &AdditionalRigidbodyHelper::HandleLevelLoaded);
    });
}

void AdditionalRigidbodyHelper::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->LevelLoaded.UnsubscribeAll(this);
}

void AdditionalRigidbodyHelper::HandleLevelLoaded() {
    for (const Ref<RigidBody>& body : rigidbodies) {
        if (body && body->IsSleeping()) body->WakeUp();
    }
}

REGISTER(DestructableCommonElements, Component) {}
REGISTER(ChangeLayerOnCollision, Component) {
    FIELDS(layerAfterCollision).Probe("layer", &ChangeLayerOnCollision::CurrentLayer);
}
REGISTER(AdditionalRigidbodyHelper, Component) {}

}  // namespace game
