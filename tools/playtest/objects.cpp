/*
 * Finds the objects and components that a script names, and tells whether they can be seen or
 * touched, in words fit for a failure message. Searches by path walk the whole scene afresh and
 * filter it by name, inactive objects included, so that a hidden object is told from one that does
 * not exist. A missing object is Absent, which a waiting script can outlast, while an empty name
 * or an unknown class fails at once.
 */
#include "tools/playtest/objects.h"

#include "platform/core/text.h"
#include "platform/input/touch_targets.h"
#include "platform/render/renderer.h"

namespace tools {
namespace {

// Climbs from the object and ticks off the wanted names from right to left, passing over parents
// that do not match. `Garage/Play` matches Garage/Panel/Play: Panel is skipped, and Garage
// completes the names. Taking the nearest match is enough, as only the order counts.
bool Matches(const Object& object, const std::vector<std::string>& names, bool fromTop) {
    if (object.Name() != names.back() || (fromTop && object.Root().Name() != names.front())) return false;
    auto wanted = names.rbegin() + 1;
    for (Ref<Object> above = object.Parent(); above && wanted != names.rend(); above = above->Parent()) {
        if (above->Name() == *wanted) ++wanted;
    }
    // With `/Play` the object must itself be at the top. The test of the root's name alone would
    // also let through a Play somewhere below a root called Play.
    return wanted == names.rend() && (!fromTop || names.size() > 1 || !object.Parent());
}

std::string SuggestNames(std::string_view name) {
    constexpr size_t kMostSuggestions = 6, kShortestHint = 4;
    std::vector<std::string> paths;
    for (const Ref<Object>& object : AllObjects(Include::Inactive)) {
        const std::string& other = object->Name();
        // Close means that either name contains the other. Asked for PlayButton, an object called
        // Play is suggested, but one called But is too short to be a hint.
        const bool isClose =
            ContainsIgnoringCase(other, name) || (other.size() >= kShortestHint && ContainsIgnoringCase(name, other));
        if (isClose && paths.size() < kMostSuggestions) paths.push_back(object->Path());
    }
    return paths.empty() ? "" : "; there is " + Join(paths, ", ");
}

// Climbs to the nearest object that is itself switched off, which may be the object or a parent.
// Meant for an inactive object: for an active one the climb would end at the root and blame that.
std::string WhyInactive(const Object& object) {
    Ref<const Object> off = object;
    while (off->IsActiveSelf() && off->Parent()) off = off->Parent();
    return fmt::format("{} is hidden: {} is switched off", object.Path(), off == &object ? "it" : off->Name());
}

std::string Describe(const Object& object, const TouchAim& aim) {
    using enum TouchAim::Problem;
    switch (aim.problem) {
        case None: return fmt::format("{} can be touched at {:.0f}", object.Path(), aim.point);
        case Hidden: return WhyInactive(object);
        case Untouchable: return object.Path() + " takes no touches";
        case OffScreen: return fmt::format("{} is off screen at {:.0f}", object.Path(), aim.point);
        // Leaves the switch for the return below, where a missing `cover` means that something
        // other than an object is in the way.
        case Covered: break;
    }
    return fmt::format("{} is covered by {}", object.Path(), aim.cover ? aim.cover->Path() : "a dialog or debug GUI");
}

}  // namespace

std::vector<Ref<Object>> AllObjects(Include include) {
    std::vector<Ref<Object>> objects;
    for (const Ref<Object>& root : Find::Roots()) {
        if (include == Include::ActiveOnly && !root->IsActive()) continue;
        const std::vector<Ref<Object>> subtree = root->Subtree(include);
        objects.insert(objects.end(), subtree.begin(), subtree.end());
    }
    return objects;
}

std::vector<Ref<Object>> ObjectsNamed(std::string_view path) {
    const std::vector<std::string> names = Split(path, '/', EmptyParts::Drop);
    if (names.empty()) Fail("an object's name is empty");
    // Inactive objects stay in the list, so that CanTouch and IsShown can say which parent hides
    // them.
    std::vector<Ref<Object>> objects = AllObjects(Include::Inactive);
    std::erase_if(objects, [&](const Ref<Object>& object) { return !Matches(*object, names, path.starts_with('/')); });
    // Stable, so the depth-first order holds within the active and within the inactive ones.
    // RequireObject takes the first, which is an active one if there is any.
    std::ranges::stable_partition(objects, [](const Ref<Object>& object) { return object->IsActive(); });
    return objects;
}

std::vector<Ref<Object>> RequireObjects(std::string_view path) {
    std::vector<Ref<Object>> objects = ObjectsNamed(path);
    if (objects.empty()) {
        // Only the last name of the path is used for suggestions. Without a slash, rfind gives
        // npos, and npos + 1 wraps to 0, which takes the whole path.
        throw Absent(fmt::format("there is no object {}{}", path, SuggestNames(path.substr(path.rfind('/') + 1))));
    }
    return objects;
}

std::vector<Ref<Component>> ComponentsOfClass(std::string_view className) {
    const Type* type = Registry::Find(className);
    if (!type) Fail("there is no class {}; an object's member is written {}:member", className, className);
    std::vector<Ref<Component>> components = Find::All<Component>();
    // IsA also accepts classes derived from the one asked for.
    std::erase_if(components, [&](const Ref<Component>& component) { return !component->GetType().IsA(*type); });
    return components;
}

Observation IsShown(const Object& object) {
    if (!object.IsActive()) return {false, WhyInactive(object)};
    const std::vector<Ref<Renderer>> renderers = object.GetAllInChildren<Renderer>();
    const auto isSeen = [](const Ref<Renderer>& renderer) { return renderer->IsEnabled() && renderer->IsVisible(); };
    // An object with no renderers, such as one that only groups others, counts as shown when it is
    // active. Otherwise one visible renderer among it and its children is enough.
    if (renderers.empty() || std::ranges::any_of(renderers, isSeen)) return {true, object.Path() + " is shown"};
    return {false, fmt::format("{} is active, but no camera sees it at {:.1f}", object.Path(), object.Position())};
}

// Several objects may share the name: the first that can be touched wins. If none can, the reason
// given is that of the first one, which is an active one if there is any.
Observation CanTouch(std::string_view path, Vector2& point) {
    std::optional<Observation> first;
    for (const Ref<Object>& object : RequireObjects(path)) {
        const TouchAim aim = AimAt(*object);
        point = aim.point;
        if (aim) return {true, Describe(*object, aim)};
        if (!first) first = {false, Describe(*object, aim)};
    }
    // Always set here, because RequireObjects throws instead of returning an empty list.
    return *first;
}

}  // namespace tools
