#pragma once

#include "platform/engine.h"

namespace sdk {

/// The object in `slot`, first made there under `name` and kept across scenes.
inline Object& LastingObject(Ref<Object>& slot, std::string name) {
    if (!slot) {
        slot = Object::Create(std::move(name));
        slot->KeepAcrossScenes();
    }
    return *slot;
}

/// The run's one component of a class: the one in the loaded scenes, or else a new one on an object of its own that is
/// named after the class. Its object is kept across scenes.
template <class T>
T& LastingComponent() {
    static RunLocal<Ref<T>> instance;
    if (!*instance) {
        const Ref<T> found = Find::First<T>();
        Object& object = found ? found->Owner() : Object::Create(TypeOf<T>().shortName);
        object.KeepAcrossScenes();
        *instance = object.GetOrAdd<T>();
    }
    return **instance;
}

}  // namespace sdk
