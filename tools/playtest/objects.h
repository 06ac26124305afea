#pragma once

#include "tools/playtest/vocabulary.h"

// How scripts name objects: "Play" is any object of that name, "Garage/Play" one that is anywhere below a "Garage",
// and "/Garage/Play" the same with "Garage" at the top.

namespace tools {

/// Every object of the run, depth first.
std::vector<Ref<Object>> AllObjects(Include include);

/// The objects that a path names, the active ones first.
std::vector<Ref<Object>> ObjectsNamed(std::string_view path);
/// The same, but none is `Absent`, with the names that come close.
std::vector<Ref<Object>> RequireObjects(std::string_view path);
inline Object& RequireObject(std::string_view path) { return *RequireObjects(path).front(); }

/// The components of a class on active objects, the oldest first. An unknown class is a fault.
std::vector<Ref<Component>> ComponentsOfClass(std::string_view className);

/// Whether an object is active and, when it has anything to draw, a camera sees some of that.
Observation IsShown(const Object& object);

/// Whether a finger can touch an object that a path names; `point` is where.
Observation CanTouch(std::string_view path, Vector2& point);

}  // namespace tools
