/*
 * Works a description down to plain objects by mutual recursion. ExpandFile settles the parameters
 * of one file and passes its objects to ExpandObject, which fetches the included template through
 * Include and then lays the object's own members over it with Patch. An object without an include
 * takes the same way, patched onto an empty one. Faults are caught and thrown again with the
 * object or file name in front, so a message reads from the outermost place inwards.
 */
#include "platform/scene/scene_source.h"

#include <algorithm>

#include "platform/resources/authored_json.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

/// Deeper than this, a template is taken to include itself.
constexpr int kMaxIncludeDepth = 24;

Json ExpandObject(Json source, int depth);
Json ExpandFile(Json file, const Json& given, int depth);

// Gives null when the key is absent. Taking a member out keeps it from being patched into the
// result as ordinary data.
Json Take(Json& object, std::string_view key) {
    Json* found = object.Find(key);
    if (!found) return {};
    Json value = std::move(*found);
    object.AsObject().erase(key);
    return value;
}

/// Objects are merged member by member, unless the patch chooses another class; everything else is replaced.
void MergeValue(Json& target, Json patch) {
    // {"b": 3} over {"a": 1, "b": 2} gives {"a": 1, "b": 3}, while an array replaces the whole
    // array before it.
    if (!target.IsObject() || !patch.IsObject() || patch.Contains("class")) {
        target = std::move(patch);
        return;
    }
    for (auto& [key, value] : patch.AsObject()) MergeValue(target[key], std::move(value));
}

void MergeComponents(Json& object, Json patch) {
    Json& components = object["components"];
    if (components.IsNull()) components = Json::Object();
    for (auto& [name, fields] : patch.AsObject()) {
        // Null removes a component. Other fields merge into the one of that name, or add it when
        // the template has none.
        if (!fields.IsNull()) {
            MergeValue(components[name], std::move(fields));
        } else if (!components.AsObject().erase(name)) {
            Fail("there is no component '{}' to remove", name);
        }
    }
}

void Patch(Json& object, Json patch, int depth);

/// Patches the object at a path below `object`, or removes it when the patch is null.
void Override(Json& object, std::string_view path, Json patch, int depth) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (!object.Contains("children")) Fail("there is no child '{}' to override", name);
    Json::Array& children = object["children"].AsArray();
    const auto child =
        std::ranges::find_if(children, [&](const Json& each) { return each["name"].TextOr("") == name; });
    if (child == children.end()) Fail("there is no child '{}' to override", name);

    if (slash != path.npos) {
        Override(*child, path.substr(slash + 1), std::move(patch), depth);
    } else if (patch.IsNull()) {
        children.erase(child);
    } else {
        Patch(*child, std::move(patch), depth);
    }
}

void Patch(Json& object, Json patch, int depth) {
    // Overrides are set aside and applied last, so they can also reach children that this same
    // patch adds.
    Json overrides = Take(patch, "overrides");
    for (auto& [key, value] : patch.AsObject()) {
        if (key == "components") {
            MergeComponents(object, std::move(value));
        } else if (key == "children") {
            for (Json& child : value.AsArray()) object["children"].Push(ExpandObject(std::move(child), depth));
        } else {
            // A position in the plane keeps the depth that the template gives.
            const Json& present = std::as_const(object)[key];
            // [1, 2] over a template's [5, 6, 7] becomes [1, 2, 7].
            if (key == "position" && value.Size() == 2 && present.Size() == 3) value.Push(present.AsArray()[2]);
            object[key] = std::move(value);
        }
    }
    if (overrides.IsNull()) return;
    for (auto& [path, change] : overrides.AsObject()) Override(object, path, std::move(change), depth);
}

Json Include(std::string_view path, const Json& parameters, int depth) {
    // The outermost file has depth 0 and each include adds one, so the 25th nested include is
    // refused.
    if (depth > kMaxIncludeDepth) Fail("'{}' includes itself", path);
    const auto file = Resources::LoadJson(path);
    if (!file) Fail("there is no template '{}'", path);
    try {
        Json object = ExpandFile(*file, parameters, depth);
        // The file as written is asked, not the expanded object, which may have a name from a
        // template it includes. "Vehicles/Car" without a name of its own becomes "Car"; the
        // including object can still rename it in Patch.
        if (!object.Contains("objects") && !file->Contains("name"))
            object["name"] = path.substr(path.find_last_of('/') + 1);
        return object;
    } catch (const Fault& fault) {
        Fail("{}.json: {}", path, fault.what());
    }
}

Json ExpandObject(Json source, int depth) {
    // Copied now because the source has been moved from by the time a fault is caught.
    const std::string name = std::as_const(source)["name"].TextOr("");
    try {
        Json object = Json::Object();
        if (const Json path = Take(source, "include"); !path.IsNull()) {
            object = Include(path.AsText(), Take(source, "params"), depth + 1);
            object[kIncludedFromKey] = path;
        }
        Patch(object, std::move(source), depth);
        return object;
    } catch (const Fault& fault) {
        if (name.empty()) throw;
        Fail("{}: {}", name, fault.what());
    }
}

Json ExpandFile(Json file, const Json& given, int depth) {
    Json parameters = Take(file, "defaults");
    SubstituteParameters(parameters, given);
    if (!given.IsNull()) {
        for (const auto& [name, value] : given.AsObject()) {
            // The defaults are the complete list of parameters, so a misspelt name is refused
            // instead of being ignored.
            if (!parameters.Contains(name)) Fail("it has no parameter '{}'", name);
            parameters[name] = value;
        }
    }
    // Done before any include is followed, so the "params" handed to a nested template already
    // hold this file's values.
    SubstituteParameters(file, parameters);

    Json* objects = file.Find("objects");
    if (!objects) return ExpandObject(std::move(file), depth);
    if (file.Size() > 1) Fail(R"(a scene holds only "objects" and "defaults")");
    for (Json& object : objects->AsArray()) object = ExpandObject(std::move(object), depth);
    return file;
}

}  // namespace

Json ExpandResource(std::string_view path) { return Include(path, {}, 0); }
Json ExpandDescription(Json description) { return ExpandFile(std::move(description), {}, 0); }

}  // namespace platform
