#pragma once

#include <functional>

#include "platform/reflect/type_of.h"

namespace platform {

/// How JSON is turned into values. docs/scenes.md shows the forms.
struct JsonReadOptions {
    /// Which members may be written.
    Use use = Use::Authored;
    /// Finds the object that a reference's path names. Without it only templates ("@Prefabs/Cone") can be named.
    std::function<Referable*(std::string_view path)> findObject;
};

/// Writes what `json` gives into the `type` that `value` points to; members it does not name keep their values.
/// Anything that does not fit is a fault whose text begins with the path of members that leads to it.
void ReadJson(const Type& type, void* value, const Json& json, const JsonReadOptions& options = {});

template <class T>
void ReadJson(T& value, const Json& json, const JsonReadOptions& options = {}) {
    const Instance instance = InstanceOf(value);
    ReadJson(*instance.type, instance.object, json, options);
}

/// Replaces each text "$name" in `json` by that parameter, or else by that constant of Settings/Theme. "${name}" inside
/// a longer text is replaced by the value's text, and "$$" at the start stands for "$". An unknown name is a fault.
void SubstituteParameters(Json& json, const Json& parameters);

}  // namespace platform
