// An object's components: adding and finding them, and sending them messages.

#include <algorithm>

#include "platform/scene/engine_loop.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace platform {

// Takes ownership of the component either way: on a destroyed object it is deleted before the
// failure is raised, so the caller must not touch it afterwards.
void Object::Attach(Component* component, const Type& type) {
    if (!IsAlive()) {
        delete component;
        Fail("{} cannot be added to '{}', which is destroyed", type.shortName, name_);
    }
    World& world = World::Current();
    component->owner_ = this;
    component->type_ = &type;
    // The id is drawn just before the append, which keeps components_ sorted by id. The binary
    // search in ForEachCreated depends on that order.
    component->id_ = world.NextId();
    components_.push_back(component);
    world.Track(*component);
}

Component& Object::AttachNew(const Type& type) {
    if (!type.isRegistered) Fail("{} is not registered", type.name);
    if (!type.IsA(TypeOf<Component>())) Fail("{} is not registered as a component", type.shortName);
    if (!type.create) Fail("{} is abstract", type.shortName);
    // create() gives an untyped pointer to the whole object, and As moves it to the Component
    // part, which need not start at the same address.
    auto* component = static_cast<Component*>(Instance{type.create(), &type}.As(TypeOf<Component>()));
    Attach(component, type);
    return *component;
}

Component& Object::Add(const Type& type) {
    Component& component = AttachNew(type);
    component.Reconcile();
    return component;
}

// An unknown, abstract or non-component name gives an empty reference here, where the overload
// that takes a Type fails.
Ref<Component> Object::Add(std::string_view className) {
    const Type* type = Registry::Find(className);
    return type && type->create && type->IsA(TypeOf<Component>()) ? &Add(*type) : nullptr;
}

Ref<Component> Object::Get(std::string_view className) const {
    const Type* type = Registry::Find(className);
    for (Component* component : components_) {
        if (type && component->type_->IsA(*type)) return component;
    }
    return nullptr;
}

/// Visits components until `visit` answers true, and tells whether it did.
template <class Visit>
bool Object::Search(Scope scope, Include include, Visit& visit) const {
    for (Component* component : components_) {
        if (visit(component)) return true;
    }
    if (scope == Scope::Up) return parent_ && parent_->Search(scope, include, visit);
    return scope == Scope::Down && std::ranges::any_of(children_, [&](const Object* child) {
               // Only the child's own switch is tested. An inactive child therefore hides its
               // whole subtree, while the object the search starts from is searched even when it
               // is inactive itself.
               return (child->activeSelf_ || include == Include::Inactive) && child->Search(scope, include, visit);
           });
}

void* Object::FindFirst(ComponentCast cast, Scope scope, Include include) const {
    void* found = nullptr;
    auto visit = [&](Component* component) { return (found = cast(component)) != nullptr; };
    Search(scope, include, visit);
    return found;
}

std::vector<void*> Object::FindEvery(ComponentCast cast, Scope scope, Include include) const {
    std::vector<void*> found;
    auto visit = [&](Component* component) {
        if (void* match = cast(component)) found.push_back(match);
        // Answering false keeps Search going through everything in scope.
        return false;
    };
    Search(scope, include, visit);
    return found;
}

void Object::ForEachCreated(void (*call)(Component&, void*), void* context) {
    // A hook may add and destroy components. They stand in the order of their ids, so "the next id that was there at
    // the start" finds the way without a copy of the list.
    const int lastId = components_.empty() ? 0 : components_.back()->id_;
    for (int visitedId = 0;;) {
        // With ids 3, 7 and 9, lastId is 9. If the hook of 3 destroys 7 and adds 12, the next id
        // above 3 is 9, and after that 12 exceeds lastId and ends the walk.
        const auto next = std::ranges::upper_bound(components_, visitedId, {}, &Component::id_);
        if (next == components_.end() || (*next)->id_ > lastId) return;
        Component& component = **next;
        // Noted before the call, because the hook may destroy this very component.
        visitedId = component.id_;
        if (!component.created_ || component.finishing_) continue;
        try {
            call(component, context);
        } catch (...) {
            Engine::ReportFault(component);
        }
    }
}

bool Object::Send(std::string_view method, const Any& argument) {
    struct Message {
        std::string_view method;
        const Any& argument;
        bool taken = false;
    } message{method, argument};

    const auto deliver = [](Component& component, void* context) {
        Message& message = *static_cast<Message*>(context);
        const Method* found = component.GetType().FindMethod(message.method);
        if (!found) return;
        message.taken = true;
        // The method may be declared by a base type, so the call gets a pointer to that type's
        // part of the component.
        found->call(*found, InstanceOf(component).As(*found->owner), message.argument);
    };
    if (active_) ForEachCreated(deliver, &message);
    return message.taken;
}

bool Object::Broadcast(std::string_view method, const Any& argument) {
    bool taken = false;
    // An earlier handler may have destroyed this object, hence the test of the reference. A
    // message already taken does not stop the rest from getting it.
    for (const Ref<Object>& object : Subtree()) taken |= object && object->Send(method, argument);
    return taken;
}

}  // namespace platform
