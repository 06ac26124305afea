#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/scene/routine.h"

namespace platform {

class Camera;
class Collider;
class Object;
struct Collision;
struct Instance;
struct Type;

/// The passes of a frame that call a hook of every running component which overrides it.
enum class Pass : uint8_t { PhysicsStep, Frame, AfterFrame, DebugGui };
inline constexpr int kPassCount = 4;

/// A piece of behaviour on an `Object`. Public fields that the class registers are its settings; the hooks below are
/// its life. Do no work in the constructor: `Owner()` and the settings are there from `OnCreate` on.
///
/// The hooks are private here because they must not be called: that is how the engine learns which ones a class leaves
/// alone, and makes those free. Override them as private, or as protected when derived classes should call yours.
class Component : public Referable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The object that carries this component.
    Object& Owner() const { return *owner_; }
    /// The most derived class.
    const Type& GetType() const { return *type_; }
    /// Unique in a run, and counting up in the order of making.
    int InstanceId() const { return id_; }

    /// The component's own switch. A disabled one gets no passes, but keeps its routines and its subscriptions.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Whether it is between `OnEnable` and `OnDisable`: enabled, on an active object.
    bool IsActiveAndEnabled() const { return running_; }
    /// Whether `OnCreate` has been called, which happens when the object first becomes active.
    bool WasCreated() const { return created_; }

    /// Takes the component off its object at the end of the frame. `Owner().Destroy()` destroys the whole object.
    void DestroyComponent();
    void DestroyComponentNow();

    /// Runs a routine's first step, and the others as they fall due. It ends when the object is deactivated or the
    /// component destroyed. On an inactive object nothing starts: that is logged, and the handle is empty.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    /// Stops all of this component's routines and delayed calls that were given this name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    /// Calls a function after some seconds of game time. It is a routine, and ends as one does.
    RoutineHandle CallAfter(float seconds, std::function<void()> function, std::string_view name = {});
    /// Calls a function after `delay` seconds of game time and then every `period`, at most once a frame.
    RoutineHandle CallEvery(float delay, float period, std::function<void()> function, std::string_view name = {});

private:
    friend class Object;
    friend class ObjectCopier;
    friend class RoutineTask;
    friend class World;
    friend struct Hooks;

    /// Once, inside the call that adds or copies the component or first activates its object; also when disabled.
    virtual void OnCreate() {}
    /// Whenever it becomes enabled on an active object; the first time straight after `OnCreate`.
    virtual void OnEnable() {}
    /// Once, before its first pass, when everything that was loaded with it has been created.
    virtual void OnFirstFrame() {}
    /// Before each physics step; `Time::Delta()` is the step.
    virtual void OnPhysicsStep();
    virtual void OnFrame();
    /// After every `OnFrame`, the routines and the animations.
    virtual void OnAfterFrame();
    /// Once a frame, to draw with the debug GUI.
    virtual void OnDebugGui();
    /// Whenever it stops being enabled on an active object, also just before it is destroyed.
    virtual void OnDisable() {}
    /// Once, if it was created. Refs to it and to its object still hold.
    virtual void OnDestroy() {}

    // The application. These reach the components of active objects, disabled ones too.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics: triggers per pair of colliders, collisions per pair of bodies. These reach disabled components too.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // Drawing: the first three come from a renderer on the same object, the others from a camera on it.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnWillRender(Camera&) {}
    virtual void OnPreCull() {}
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}

    /// The object, or one above it, has been given another parent. Reaches every created component.
    virtual void OnParentChanged() {}
    /// The object has been put on another layer. Reaches every created component.
    virtual void OnLayerChanged() {}
    /// See `Object::WatchPose`. It runs in the middle of the write, so it may only take a note.
    virtual void OnMoved() {}

    /// Brings the component's state in line with its switch and its object's activity, calling the hooks on the way.
    void Reconcile();
    void Finish();
    void CallHook(void (Component::*hook)());

    Object* owner_ = nullptr;
    const Type* type_ = nullptr;
    std::vector<RoutineTask*> routines_;
    int id_ = 0;
    int classSlot_ = -1;                                     ///< Its place among the world's components of its class.
    std::array<int, kPassCount> passSlots_{-1, -1, -1, -1};  ///< Its place in each pass; -1 when it is not in it.
    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false;
    bool hadFirstFrame_ = false;
    bool finishing_ = false;
};

/// How the engine's services name a hook for `Object::Notify`. Game code has no use for it.
struct Hooks {
    static constexpr auto TriggerEnter = &Component::OnTriggerEnter;
    static constexpr auto TriggerStay = &Component::OnTriggerStay;
    static constexpr auto TriggerExit = &Component::OnTriggerExit;
    static constexpr auto CollisionEnter = &Component::OnCollisionEnter;
    static constexpr auto CollisionStay = &Component::OnCollisionStay;
    static constexpr auto CollisionExit = &Component::OnCollisionExit;
    static constexpr auto BecameVisible = &Component::OnBecameVisible;
    static constexpr auto BecameInvisible = &Component::OnBecameInvisible;
    static constexpr auto WillRender = &Component::OnWillRender;
    static constexpr auto PreCull = &Component::OnPreCull;
    static constexpr auto PreRender = &Component::OnPreRender;
    static constexpr auto PostRender = &Component::OnPostRender;

    /// The instance id of the component whose `OnDebugGui` is running; 0 at other times.
    static int DebugGuiTurn();
};

}  // namespace platform
