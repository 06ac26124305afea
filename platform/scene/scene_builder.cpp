/*
 * Builds objects from a fully expanded description in two passes and then hands them to a scene.
 * The first pass makes the whole tree among the templates and sets each component's settings aside
 * in pending_; the second writes those settings, when the objects they refer to already exist. The
 * pending entries point into description_, which must therefore stay unchanged while the builder
 * lives. roots_ holds what the builder still owns, and emptying it is how objects escape the
 * destructor.
 */
#include "platform/scene/scene_builder.h"

#include "platform/resources/authored_json.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene_source.h"
#include "platform/scene/world.h"

namespace platform {

SceneBuilder::SceneBuilder(std::string source, Json description)
    : source_(std::move(source)), description_(std::move(description)) {}

// Covers a fault halfway through as well, because an object is linked under its parent or entered
// in roots_ before Describe runs on it. After MoveInto or Release the list is empty and nothing is
// destroyed.
SceneBuilder::~SceneBuilder() { World::Current().DestroyTogether(roots_); }

void SceneBuilder::MakeObjects() {
    if (!description_.Contains("objects")) return MakeObject(description_, nullptr);
    for (const Json& object : description_["objects"].AsArray()) MakeObject(object, nullptr);
}

void SceneBuilder::MakeObject(const Json& description, Object* parent) {
    Object& object = *new Object(description["name"].TextOr("Object"));
    object.Link(parent, &World::Current().templates);
    // Children are made after Describe has run for the parent, so they start from its final layer,
    // and their own "layer" member can still replace it.
    if (parent) {
        object.layer_ = parent->layer_;
        object.static_ = parent->static_;
    } else {
        roots_.push_back(&object);
    }

    try {
        Describe(object, description);
    } catch (const Fault& fault) {
        Refuse(object, description, fault.what());
    }
    const Json& children = description["children"];
    for (int i = 0; i < children.Size(); ++i) MakeObject(children[i], &object);
}

void SceneBuilder::Describe(Object& object, const Json& description) {
    Json own = Json::Object();
    for (const auto& [key, value] : description.AsObject()) {
        if (key == "layer") {
            object.SetLayer(value.IsText() ? Layers::Require(value.AsText()) : value.AsInt());
        } else if (key == "components") {
            for (const auto& [name, settings] : value.AsObject()) {
                // A second component of one class is written "Class#2".
                const Type* type = Registry::Find(std::string_view(name).substr(0, name.find('#')));
                if (!type) Fail("unknown class '{}'", name);
                pending_.push_back({&object.AttachNew(*type), &settings, &description});
            }
        } else if (key != "children" && key != kIncludedFromKey) {
            own[key] = value;
        }
    }
    ReadJson(object, own);
}

void SceneBuilder::WriteSettings() {
    for (const Pending& each : pending_) {
        Object& owner = each.component->Owner();
        try {
            const JsonReadOptions options{.findObject = [&](std::string_view path) { return Resolve(owner, path); }};
            ReadJson(*each.component, *each.settings, options);
        } catch (const Fault& fault) {
            Refuse(owner, *each.object, each.component->GetType().shortName + ": " + fault.what());
        }
    }
}

/// A path is tried from the object itself and then from each one above it, as a name is looked up in nested scopes.
Object* SceneBuilder::Resolve(Object& from, std::string_view path) const {
    if (path.empty() || path == ".") return &from;
    if (path.starts_with('/')) return ResolveFromTop(path.substr(1));
    if (path.starts_with("..")) return from.FindChild(path).Get();
    // For an object Car/Body/Door, the path "Wheel" is looked for below Door, then Body, then Car,
    // and last among the roots.
    for (Object* scope = &from; scope; scope = scope->parent_) {
        if (const Ref<Object> found = scope->FindChild(path)) return found.Get();
    }
    return ResolveFromTop(path);
}

Object* SceneBuilder::ResolveFromTop(std::string_view path) const {
    const size_t slash = path.find('/');
    // Roots can share a name, so one that lacks the rest of the path does not end the search: of
    // two roots named Car, "Car/Body" takes the first that has a Body.
    for (Object* root : roots_) {
        if (root->name_ != path.substr(0, slash)) continue;
        if (Object* found = slash == path.npos ? root : root->FindChild(path.substr(slash + 1)).Get()) return found;
    }
    return nullptr;
}

void SceneBuilder::MoveInto(Scene& scene) {
    std::vector<Component*> affected;
    for (auto root = roots_.rbegin(); root != roots_.rend(); ++root) (*root)->Unlink();
    // The list is emptied before Settle, so a fault there leaves the objects to the scene.
    // Components are gathered over all roots and settled once, when the whole scene is in place.
    for (Object* root : std::exchange(roots_, {})) {
        root->Link(nullptr, &scene);
        if (root->activeSelf_) root->SpreadActivity(true, affected);
    }
    Object::Settle(affected);
}

void SceneBuilder::Refuse(const Object& object, const Json& description, std::string_view reason) const {
    const std::string origin = description[kIncludedFromKey].TextOr("");
    Fail("{}: {}{}: {}", source_, object.Path(), origin.empty() ? "" : " (from " + origin + ")", reason);
}

}  // namespace platform
