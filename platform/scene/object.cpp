// An object's life, activity and place in the hierarchy.

#include "platform/scene/object.h"

#include <algorithm>

#include "platform/reflect/register.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// A class inherits the mark from any of its bases.
bool IsCreatedFirst(const Type& type) { return type.isCreatedFirst || (type.base && IsCreatedFirst(*type.base)); }

}  // namespace

Object::Object(std::string name) : name_(std::move(name)), id_(World::Current().NextId()) {}
Object::~Object() = default;

Object& Object::Create(std::string name, Ref<Object> parent) {
    auto* object = new Object(std::move(name));
    object->Link(parent.Get(), &World::Current().ActiveScene());
    // A new object starts out inactive, so this switches it on once it has a place; below an
    // inactive parent or a template it stays off.
    object->RefreshActivity();
    return *object;
}

void Object::Destroy(float delay) {
    if (!finishing_) World::Current().DestroyLater(*this, delay);
}

void Object::DestroyNow() {
    if (!finishing_) World::Current().DestroyTogether({this});
}

void Object::KeepAcrossScenes() {
    Object& root = Root();
    if (root.finishing_ || IsTemplate()) return;
    // Moves only the root's registration from one scene to another. The objects below follow,
    // because they find their scene through the root.
    root.Unlink();
    root.Link(nullptr, &World::Current().kept);
}

std::string Object::Path() const { return parent_ ? parent_->Path() + '/' + name_ : name_; }

void Object::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) Fail("there is no layer {}", layer);
    // The exchange yields the old layer, so the hook runs only on a real change.
    if (std::exchange(layer_, layer) != layer) Notify(&Component::OnLayerChanged);
}

bool Object::IsTemplate() const { return Root().scene_ == &World::Current().templates; }

std::string Object::SceneName() const {
    const Scene* scene = Root().scene_;
    return scene ? scene->name : std::string();
}

void Object::SetActive(bool active) {
    activeSelf_ = active;
    RefreshActivity();
}

void Object::RefreshActivity() {
    // Combines the object's own switch with its parent's result. A switched-on child of an
    // inactive parent stays inactive until the parent's own change spreads down to it.
    const bool active = activeSelf_ && !finishing_ && (parent_ ? parent_->active_ : !IsTemplate());
    if (active == active_) return;
    std::vector<Component*> affected;
    SpreadActivity(active, affected);
    Settle(affected);
}

void Object::SpreadActivity(bool active, std::vector<Component*>& affected) {
    active_ = active;
    affected.insert(affected.end(), components_.begin(), components_.end());
    for (Object* child : children_) {
        // A child that is switched off is inactive already, and so is all below it, so the spread
        // can stop there.
        if (child->activeSelf_ && !child->finishing_) child->SpreadActivity(active, affected);
    }
}

// Called once the whole subtree has its new flags, so no hook sees it half switched. Routines end
// before any hook runs, then the classes marked as created first are reconciled, then all in
// order. The flag is read afresh for each component, since an earlier hook may have changed it.
void Object::Settle(const std::vector<Component*>& components) {
    for (Component* component : components) {
        if (!component->owner_->active_) component->StopAllRoutines();
    }
    for (Component* component : components) {
        if (component->owner_->active_ && IsCreatedFirst(*component->type_)) component->Reconcile();
    }
    for (Component* component : components) component->Reconcile();
}

// The object must be unlinked beforehand, and `scene` may be null only when there is a parent.
// Only a root stores its scene.
void Object::Link(Object* parent, Scene* scene) {
    parent_ = parent;
    scene_ = parent ? nullptr : scene;
    (parent ? parent->children_ : scene->roots).push_back(this);
    // Whatever is put under an object being destroyed counts as being destroyed too, which keeps
    // it from becoming active.
    if (parent && parent->finishing_) finishing_ = true;
    TouchPose();
}

void Object::Unlink() {
    if (!parent_ && !scene_) return;
    // From the back, where the short-lived objects are.
    std::vector<Object*>& siblings = parent_ ? parent_->children_ : scene_->roots;
    // The base of a reverse iterator lies one past the element it refers to: for B in A, B, C it
    // points at C, and one less is B.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
    parent_ = nullptr;
    scene_ = nullptr;
}

void Object::SetParent(Ref<Object> parent, Keep keep) {
    if (finishing_ || parent == parent_) return;
    // IsWithin also answers true for the object itself, so this covers both self-parenting and
    // cycles.
    if (parent && parent->IsWithin(*this)) Fail("'{}' cannot be put under itself", Path());
    if (parent && parent->finishing_) Fail("'{}' cannot be put under an object that is being destroyed", Path());
    if (IsTemplate() || (parent && parent->IsTemplate())) Fail("a template's hierarchy cannot change: '{}'", Path());

    // Read before unlinking, because the world pose is worked out from the parent and would change
    // with it.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();
    // Unlinking clears the scene, so it is fetched first. It matters when the new parent is null:
    // the object then becomes a root of the scene it was in.
    Scene* scene = Root().scene_;
    Unlink();
    Link(parent.Get(), scene);
    if (keep == Keep::WorldPose) {
        SetPose(position, rotation);
        SetWorldScale(scale);
    }

    std::vector<Object*> moved;
    // Collected before the first hook runs, so that hooks may change the hierarchy without
    // disturbing the loop.
    CollectSubtree(Include::Inactive, moved);
    for (Object* object : moved) object->Notify(&Component::OnParentChanged);
    // Comes after the parent hooks, so a component learns of its new parent before it is enabled
    // or disabled by the move.
    RefreshActivity();
}

Object& Object::Root() const { return parent_ ? parent_->Root() : const_cast<Object&>(*this); }

Object& Object::Child(int index) const { return *At(children_, index); }

std::vector<Ref<Object>> Object::Children() const { return {children_.begin(), children_.end()}; }

std::vector<Ref<Object>> Object::Subtree(Include include) const {
    std::vector<Object*> objects;
    CollectSubtree(include, objects);
    return {objects.begin(), objects.end()};
}

void Object::CollectSubtree(Include include, std::vector<Object*>& objects) const {
    objects.push_back(const_cast<Object*>(this));
    for (const Object* child : children_) {
        // Tests the child's own switch, not whether it is active, so below a switched-off object
        // its switched-on children are still collected.
        if (child->activeSelf_ || include == Include::Inactive) child->CollectSubtree(include, objects);
    }
}

Ref<Object> Object::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const auto descend = [&](Object* next) {
        return slash == path.npos ? Ref<Object>(next) : next->FindChild(path.substr(slash + 1));
    };
    if (first == "..") return parent_ ? descend(parent_) : nullptr;
    for (Object* child : children_) {
        if (child->name_ != first) continue;
        // Siblings may share a name. If the first "Body" has no "Lamp", the search for "Body/Lamp"
        // goes on with the next "Body".
        if (const Ref<Object> found = descend(child)) return found;
    }
    return nullptr;
}

Ref<Object> Object::FindDescendant(std::string_view name) const {
    for (Object* child : children_) {
        if (child->name_ == name) return child;
        // Each child's subtree is searched before the next child, so a deep match under the first
        // child wins over a direct second child.
        if (const Ref<Object> found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

int Object::SiblingIndex() const {
    if (!parent_ && !scene_) return 0;
    const std::vector<Object*>& siblings = parent_ ? parent_->children_ : scene_->roots;
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    std::vector<Object*>& siblings = parent_ ? parent_->children_ : scene_->roots;
    std::erase(siblings, this);
    // The index counts after the removal: moving A to 2 in A, B, C, D gives B, C, A, D. Values out
    // of range end up at the front or the back.
    siblings.insert(siblings.begin() + std::clamp(index, 0, Count(siblings)), this);
}

REGISTER(Object) {
    // The writable position, rotation and scale are the local ones; world values are offered as
    // probes, with a getter only.
    type.Property("name", &Object::Name, &Object::SetName)
        .Property("tag", &Object::Tag, &Object::SetTag)
        .Property("active", &Object::IsActiveSelf, &Object::SetActive)
        .Property("static", &Object::IsStatic, &Object::SetStatic)
        .Property("position", &Object::LocalPosition, &Object::SetLocalPosition)
        .Property("rotation", &Object::LocalRotation, &Object::SetLocalRotation)
        .Property("scale", &Object::LocalScale, &Object::SetLocalScale)
        .Probe("worldPosition", &Object::Position)
        .Probe("eulerAngles", &Object::EulerAngles)
        .Probe("childCount", &Object::ChildCount);
}

}  // namespace platform
