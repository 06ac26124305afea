/*
 * Looks up objects by name or tag and components by class across the whole world. Object lookups
 * walk each root's hierarchy depth first, so the first match in hierarchy order wins. Component
 * lookups go through the World's enumeration by class instead and order by instance id, so the
 * oldest comes first.
 */
#include <algorithm>

#include "platform/scene/scenes.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Parts of a template are left out even when inactive objects are wanted.
bool IsSeen(const Object& object, Include include) {
    return object.IsActive() || (include == Include::Inactive && !object.IsTemplate());
}

/// Whether the names that lead down to an object end in `path`.
bool HasPath(const Object& object, std::string_view path, bool fromTop) {
    if (!path.ends_with(object.Name())) return false;
    path.remove_suffix(object.Name().size());
    if (path.empty()) return !fromTop || !object.Parent();
    // Matches from the end upwards: for "Body/Lamp" a Lamp leaves "Body/", and its parent must
    // then match "Body". The slash check stops an object called "Lamp" from matching "Big Lamp".
    return path.back() == '/' && object.Parent() && HasPath(*object.Parent(), path.substr(0, path.size() - 1), fromTop);
}

/// Walks depth first until `visit` answers true, and tells whether it did.
template <class Visit>
bool Walk(Object& object, Include include, const Visit& visit) {
    // Nothing below an inactive object is active, so the whole branch can be skipped.
    if (!object.IsActive() && include == Include::ActiveOnly) return false;
    if (visit(object)) return true;
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (Walk(object.Child(i), include, visit)) return true;
    }
    return false;
}

template <class Visit>
void WalkAll(Include include, const Visit& visit) {
    for (Object* root : World::Current().Roots()) {
        if (Walk(*root, include, visit)) return;
    }
}

}  // namespace

Ref<Object> Find::Named(std::string_view path, Include include) {
    const bool fromTop = path.starts_with('/');
    if (fromTop) path.remove_prefix(1);

    Ref<Object> found;
    WalkAll(include, [&](Object& object) {
        if (HasPath(object, path, fromTop)) found = object;
        // Answering true as soon as something is found ends the walk over all roots.
        return static_cast<bool>(found);
    });
    return found;
}

Ref<Object> Find::Tagged(std::string_view tag, Include include) {
    Ref<Object> found;
    WalkAll(include, [&](Object& object) {
        if (object.Tag() == tag) found = object;
        return static_cast<bool>(found);
    });
    return found;
}

std::vector<Ref<Object>> Find::AllTagged(std::string_view tag, Include include) {
    std::vector<Ref<Object>> found;
    WalkAll(include, [&](Object& object) {
        if (object.Tag() == tag) found.emplace_back(object);
        // Never stops the walk, so every match is collected.
        return false;
    });
    return found;
}

std::vector<Ref<Object>> Find::Roots() {
    const std::vector<Object*> roots = World::Current().Roots();
    return {roots.begin(), roots.end()};
}

void* Find::FirstComponent(ComponentCast cast, Include include) {
    Component* oldest = nullptr;
    World::Current().ForEachOfClass(cast, [&](Component& each) {
        if ((!oldest || each.InstanceId() < oldest->InstanceId()) && IsSeen(each.Owner(), include)) oldest = &each;
    });
    // The cast pointer is returned, not the component's own: with several bases the two addresses
    // can differ, and the caller turns the void pointer straight into the requested class.
    return oldest ? cast(oldest) : nullptr;
}

std::vector<void*> Find::AllComponents(ComponentCast cast, Include include) {
    std::vector<Component*> components;
    World::Current().ForEachOfClass(cast, [&](Component& each) {
        if (IsSeen(each.Owner(), include)) components.push_back(&each);
    });
    // Sorted while these are still components, since the cast pointers no longer give access to
    // the ids.
    std::ranges::sort(components, {}, &Component::InstanceId);
    std::vector<void*> found(components.size());
    std::ranges::transform(components, found.begin(), cast);
    return found;
}

bool SendMessage(std::string_view objectName, std::string_view method, const Any& argument) {
    const Ref<Object> object = Find::Named(objectName);
    // False both when no object has the name and when the object found has no such method to call.
    return object && object->Send(method, argument);
}

}  // namespace platform
