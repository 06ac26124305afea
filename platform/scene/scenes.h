#pragma once

#include "platform/core/event.h"
#include "platform/scene/object.h"

namespace platform {

/// Loads and unloads scenes, the resources in the folder Scenes. Any number are loaded side by side.
class Scenes {
public:
    /// Raised with a scene's name when all its create hooks have run.
    static inline StaticEvent<const std::string&> Loaded;
    /// Raised when its objects have been destroyed.
    static inline StaticEvent<const std::string&> Unloaded;

    /// Adds a scene inside the call. A missing or malformed one is a fault and adds nothing. A copy of it that is
    /// waiting to be unloaded goes first.
    static void Load(std::string_view name);
    /// Adds a scene at the start of a later frame, one scene a frame in the order asked.
    static std::shared_ptr<Operation> LoadAsync(std::string_view name);
    /// The same, but every other scene is unloaded just before.
    static std::shared_ptr<Operation> LoadAloneAsync(std::string_view name);
    /// Destroys a scene's objects at the end of the frame. Does nothing when it is not loaded.
    static void Unload(std::string_view name);

    static bool Exists(std::string_view name);
    static bool IsLoaded(std::string_view name);
    static std::vector<std::string> LoadedNames();

    /// The scene that new objects go to and whose lighting applies: the oldest loaded, unless another was chosen.
    static std::string ActiveName();
    /// False when the scene is not loaded.
    static bool SetActive(std::string_view name);

    /// Builds a scene or template from a resource without running any hook, and throws it away: what is wrong with it
    /// is a fault that gives the file and the path.
    static void Check(std::string_view resourcePath);
};

/// Templates: objects that are authored once and cloned.
class Templates {
public:
    /// The template at a resource path, loaded once a run; absent when there is none. A malformed one is a fault.
    static Ref<Object> Load(std::string_view path);
    /// As `Load`, but a missing template is a fault.
    static Object& Require(std::string_view path);
    /// A template made from JSON in memory.
    static Object& FromJson(const Json& description);
};

/// Lookups over all loaded scenes and the objects kept across them. Templates are never found.
class Find {
public:
    /// The first object with a name, or with a path of names such as "Car/Body" that starts at any depth ("/Car/Body"
    /// starts at the top). It walks the hierarchy: keep the answer rather than asking every frame.
    static Ref<Object> Named(std::string_view path, Include include = Include::ActiveOnly);
    static Ref<Object> Tagged(std::string_view tag, Include include = Include::ActiveOnly);
    static std::vector<Ref<Object>> AllTagged(std::string_view tag, Include include = Include::ActiveOnly);
    /// The topmost objects, active or not.
    static std::vector<Ref<Object>> Roots();

    /// The oldest component of a class, base class or interface, enabled or not.
    template <class T>
    static Ref<T> First(Include include = Include::ActiveOnly) {
        return static_cast<T*>(FirstComponent(&CastComponent<T>, include));
    }

    /// All of them, oldest first.
    template <class T>
    static std::vector<Ref<T>> All(Include include = Include::ActiveOnly) {
        return ToRefs<T>(AllComponents(&CastComponent<T>, include));
    }

private:
    static void* FirstComponent(ComponentCast cast, Include include);
    static std::vector<void*> AllComponents(ComponentCast cast, Include include);
};

/// Sends a message to the active object with a name. It is dropped, and the answer false, when nobody takes it.
bool SendMessage(std::string_view objectName, std::string_view method, const Any& argument = {});

}  // namespace platform
