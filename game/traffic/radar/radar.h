#pragma once

#include <vector>

#include "game/traffic/radar/radar_object.h"
#include "platform/engine.h"
#include "platform/render/renderer.h"

namespace game {

class GameManager;

/// One radar dot or map pointer, standing for a tracked object.
class MRRadarPointer : public Component {
public:
    bool updatePosition = false;                  ///< It follows its object over the ground.
    std::vector<Ref<Renderer>> pointerRenderers;  ///< Switched on and off together.

    Ref<MRObjectDetectedOnRadar> ObjectPointed() const { return objectPointed_; }
    void SetObjectPointed(Ref<MRObjectDetectedOnRadar> object);
    void AllowUpdatePosition(bool allow) { updatePosition = allow; }

    void OnAfterFrame() override;

private:
    Ref<MRObjectDetectedOnRadar> objectPointed_;
};

/// A disc that turns with the player's heading and shows, on its rim, where the far tracked objects lie.
class MRRadar : public Component {
public:
    float mapScale = 1;        ///< The rim radius of the dots.
    float radarDistance = 20;  ///< Nearer objects have their dot hidden.
    Ref<Object> enemyRadarObject;
    Ref<Object> targetRadarObject;
    Ref<Object> dotsParent;

    std::vector<Ref<MRRadarPointer>> radarDots;
    std::vector<Ref<MRObjectDetectedOnRadar>> objectsToDetect;
    bool levelInitialized = false;
    bool playerInitialized = false;
    Ref<Object> player;

    static Ref<MRRadar> Instance();
    void RegisterObject(MRObjectDetectedOnRadar& object);
    void UnregisterObject(MRObjectDetectedOnRadar& object);

    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

private:
    void FollowSession(GameManager& session);
    void HandleLevelLoaded();
    void HandleVehicleLoaded();
    void HandleGameRestart();
};

/// Which pointer template stands for one kind of object on the map.
struct MapHelperClass {
    Radar3DObjectType objectType = Radar3DObjectType::NONE;
    Ref<Object> pointerTemplate;
};

/// The 3D map, with a pointer hovering over each tracked object.
class MRMap : public Component {
public:
    Ref<Object> mapTransform;
    std::vector<MapHelperClass> pointerTemplates;

    std::vector<Ref<MRRadarPointer>> onMapPointers;
    std::vector<Ref<MRObjectDetectedOnRadar>> objectsToDetect;

    static Ref<MRMap> Instance();
    void RegisterObject(MRObjectDetectedOnRadar& object);
    void UnregisterObject(MRObjectDetectedOnRadar& object);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void FollowSession(GameManager& session);
    void HandleGameRestart();
};

/// Keeps an object (the radar's camera, say) at its height above the player's vehicle.
class MRCameraFollowAfterTarget : public Component {
public:
    bool canFollow = false;
    Ref<Object> target;
    Vector3 tmpPosition;  ///< Its y is the height kept.

    void OnCreate() override;
    void OnDestroy() override;
    void OnAfterFrame() override;

private:
    void FollowSession(GameManager& session);
    void HandleVehicleLoaded();
    void HandleGameRestart();
};

/// Turns an object towards the driving camera.
class LookAtCamera : public Component {
public:
    void OnFrame() override;
};

}  // namespace game
