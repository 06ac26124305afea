#pragma once

#include <string>

#include "platform/math/matrix.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/reflect/any.h"
#include "platform/scene/component.h"

namespace platform {

struct Scene;

/// Whether a lookup also sees inactive objects.
enum class Include : uint8_t { ActiveOnly, Inactive };

/// Which pose an object keeps when it gets another parent.
enum class Keep : uint8_t { WorldPose, LocalPose };

/// The axes along which a movement is meant.
enum class Space : uint8_t { Self, World };

/// Casts a component to some class or interface; null when it is not one.
using ComponentCast = void* (*)(Component*);

template <class T>
void* CastComponent(Component* component) {
    return dynamic_cast<T*>(component);
}

template <class T>
std::vector<Ref<T>> ToRefs(const std::vector<void*>& found) {
    std::vector<Ref<T>> refs;
    refs.reserve(found.size());
    for (void* each : found) refs.emplace_back(static_cast<T*>(each));
    return refs;
}

/// A thing in a scene: a name, a place in the hierarchy, a transform, and the components that give it behaviour.
class Object final : public Referable {
public:
    /// Makes an empty, active object: under `parent` with no offset, or else at the origin of the active scene.
    static Object& Create(std::string name, Ref<Object> parent = nullptr);

    /// Copies the object with all below it: the authored members of each component, with references into the subtree
    /// pointing into the copy. The copy keeps the name and the local pose, and its hooks run inside this call.
    Object& Clone(Ref<Object> parent = nullptr) const;
    /// The same, standing at a world pose before any of its hooks run.
    Object& Clone(Vector3 position, Quaternion rotation, Ref<Object> parent = nullptr) const;

    /// Destroys the object and all below it at the end of the frame, or after some seconds of game time.
    void Destroy(float delay = 0);
    /// Destroys them inside this call. Safe from their own hooks: the memory lasts until the frame ends.
    void DestroyNow();
    /// Takes the topmost object above this one out of its scene, so that no unloading destroys it.
    void KeepAcrossScenes();

    // ---- Identity

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The names from the top of the hierarchy down to this object, joined by "/".
    std::string Path() const;
    /// Empty for an object that has none.
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    /// From 0 to 31; see `Layers`.
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    /// The author's promise that the object never moves.
    bool IsStatic() const { return static_; }
    void SetStatic(bool isStatic) { static_ = isStatic; }
    /// Unique in a run, and counting up in the order of making.
    int InstanceId() const { return id_; }
    /// Whether it is part of a template, which is in no scene, is never active and only serves to be cloned.
    bool IsTemplate() const;
    /// Empty for a template and for an object kept across scenes.
    std::string SceneName() const;

    // ---- Activity

    /// The object's own switch.
    bool IsActiveSelf() const { return activeSelf_; }
    /// Whether it and all above it are switched on.
    bool IsActive() const { return active_; }
    /// Runs the create, enable and disable hooks inside the call. Deactivating ends the routines.
    void SetActive(bool active);

    // ---- Hierarchy

    Ref<Object> Parent() const { return parent_; }
    void SetParent(Ref<Object> parent, Keep keep = Keep::WorldPose);
    /// The topmost object above this one, or this one.
    Object& Root() const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object& Child(int index) const;
    /// A snapshot, so the hierarchy may be changed while it is walked.
    std::vector<Ref<Object>> Children() const;
    /// This object and all below it, depth first.
    std::vector<Ref<Object>> Subtree(Include include = Include::ActiveOnly) const;
    /// The object, active or not, at a path of children's names such as "Body/Lamp".
    Ref<Object> FindChild(std::string_view path) const;
    /// The first object with a name anywhere below, active or not.
    Ref<Object> FindDescendant(std::string_view name) const;
    /// Whether this is `ancestor` or lies below it.
    bool IsWithin(const Object& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // ---- Transform. Angles are degrees. Writing the pose of a physics body teleports it.

    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }

    Vector3 Position() const { return Pose().position; }
    Quaternion Rotation() const { return Pose().rotation; }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// The scale in the world; exact unless a rotated object lies under an unevenly scaled one.
    Vector3 WorldScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
    void SetPose(Vector3 position, Quaternion rotation);
    void SetWorldScale(Vector3 scale);

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 eulerAngles, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    /// Swings the object about a world axis through a world point.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    /// Points the forward axis at a world point.
    void LookAt(Vector3 point, Vector3 up = Vector3::Up());

    const Matrix4& LocalToWorld() const { return Pose().matrix; }
    /// Local to world and back. A point takes position, rotation and scale; a vector the last two; a direction only
    /// the rotation.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 InverseTransformVector(Vector3 vector) const;
    Vector3 InverseTransformDirection(Vector3 direction) const { return Rotation().Inverse() * direction; }

    /// Differs from its last reading whenever this object's transform or one above it has been written since.
    uint32_t PoseVersion() const { return Pose().version; }
    /// Differs from its last reading whenever this object's own transform or parent has been written since.
    uint32_t LocalPoseVersion() const { return localVersion_; }
    /// For services with too many objects to poll: from now on the first write after each reading of the world pose,
    /// here or above, calls the components' `OnMoved`.
    void WatchPose() { poseWatched_ = true; }

    // ---- Components. `T` is a class, a base class or an interface. What is not found is an absent `Ref`.

    /// Adds a component. On an active object its create and enable hooks run inside the call.
    template <class T>
    T& Add() {
        return Add<T>([](T&) {});
    }

    /// Adds a component and lets `configure` write its settings before any hook runs.
    template <class T, class Configure>
    T& Add(Configure configure) {
        T* component = new T();
        Attach(component, TypeOf<T>());
        configure(*component);
        static_cast<Component*>(component)->Reconcile();
        return *component;
    }

    /// Adds a component by the name of its class; absent when there is no such component class.
    Ref<Component> Add(std::string_view className);
    Component& Add(const Type& type);

    template <class T>
    Ref<T> Get() const {
        return static_cast<T*>(FindFirst(&CastComponent<T>, Scope::Self, Include::Inactive));
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const {
        return ToRefs<T>(FindEvery(&CastComponent<T>, Scope::Self, Include::Inactive));
    }
    template <class T>
    T& GetOrAdd() {
        const Ref<T> found = Get<T>();
        return found ? *found : Add<T>();
    }
    /// By the name of its class or of a registered base.
    Ref<Component> Get(std::string_view className) const;

    /// Looks on this object, then depth first below it. `ActiveOnly` passes over children that are switched off.
    template <class T>
    Ref<T> GetInChildren(Include include = Include::ActiveOnly) const {
        return static_cast<T*>(FindFirst(&CastComponent<T>, Scope::Down, include));
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Include include = Include::ActiveOnly) const {
        return ToRefs<T>(FindEvery(&CastComponent<T>, Scope::Down, include));
    }

    /// Looks on this object, then upwards, active or not.
    template <class T>
    Ref<T> GetInParents() const {
        return static_cast<T*>(FindFirst(&CastComponent<T>, Scope::Up, Include::Inactive));
    }
    template <class T>
    std::vector<Ref<T>> GetAllInParents() const {
        return ToRefs<T>(FindEvery(&CastComponent<T>, Scope::Up, Include::Inactive));
    }

    // ---- Messages. They call the registered methods of that name, and answer whether there was one.

    /// To this object's components, if it is active.
    bool Send(std::string_view method, const Any& argument = {});
    /// To this object and the active ones below it.
    bool Broadcast(std::string_view method, const Any& argument = {});

    /// For the engine's services: calls one of the `Hooks` on each created component, disabled ones too.
    template <class... Params, class... Args>
    void Notify(void (Component::*hook)(Params...), Args&&... args) {
        auto call = [&](Component& component) { (component.*hook)(args...); };
        ForEachCreated([](Component& component, void* self) { (*static_cast<decltype(call)*>(self))(component); },
                       &call);
    }

private:
    friend class Component;
    friend class ObjectCopier;
    friend class SceneBuilder;
    friend class World;

    enum class Scope : uint8_t { Self, Down, Up };

    struct WorldPose {
        Matrix4 matrix;
        Vector3 position;
        Quaternion rotation;
        uint32_t version = 0;
    };

    explicit Object(std::string name);
    ~Object() override;

    const WorldPose& Pose() const {
        if (poseStale_) RefreshPose();
        return pose_;
    }
    void RefreshPose() const;
    void TouchPose();
    void MarkPoseStale();

    void Link(Object* parent, Scene* scene);
    void Unlink();
    void RefreshActivity();
    void SpreadActivity(bool active, std::vector<Component*>& affected);
    /// Runs the hooks that a change of activity has made due.
    static void Settle(const std::vector<Component*>& components);
    void Attach(Component* component, const Type& type);
    Component& AttachNew(const Type& type);
    void CollectSubtree(Include include, std::vector<Object*>& objects) const;
    template <class Visit>
    bool Search(Scope scope, Include include, Visit& visit) const;
    void* FindFirst(ComponentCast cast, Scope scope, Include include) const;
    std::vector<void*> FindEvery(ComponentCast cast, Scope scope, Include include) const;
    void ForEachCreated(void (*call)(Component&, void*), void* context);

    std::string name_;
    std::string tag_;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;  ///< Set on topmost objects only.
    std::vector<Object*> children_;
    std::vector<Component*> components_;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    uint32_t localVersion_ = 0;
    mutable WorldPose pose_;
    mutable bool poseStale_ = true;  ///< When it is set, it is set on all below too.

    int id_ = 0;
    uint8_t layer_ = 0;
    bool static_ = false;
    bool poseWatched_ = false;
    bool activeSelf_ = true;
    bool active_ = false;
    bool finishing_ = false;  ///< Being destroyed, or destroyed.
};

/// Clones the object that carries a component, and answers the copy's counterpart of that component.
template <class T>
Ref<T> CloneWithObject(const Ref<T>& component, Ref<Object> parent = nullptr) {
    const Object& original = component->Owner();
    const std::vector<Ref<T>> originals = original.GetAll<T>();
    const std::vector<Ref<T>> copies = original.Clone(parent).template GetAll<T>();
    for (size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
        if (originals[i] == component) return copies[i];
    }
    return nullptr;
}

}  // namespace platform
