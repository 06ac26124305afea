#pragma once

#include "game/audio_performance/performance/device_performance_class.h"
#include "game/session/levels/level_data.h"

namespace game {

/// What level elements and scenery elements share: a path, and parameters that a file gives them.
class ParameterizedElement : public SerializableTransform {
public:
    /// The key of the element's list in its file. It is set only after `ElementParametersLoaded`.
    std::string elementPath;
    /// The very map of the record that the element was loaded from. May be null.
    std::shared_ptr<ParameterMap> elementParameters;

    /// Takes the element back to its start when the level restarts. An override calls its base first.
    virtual void ResetObjectState() {}

protected:
    /// Writes the element's parameters with `SetParameter`. An override calls its base first.
    virtual void ElementParametersSaving() {}
    /// Reads them back. It runs after `OnCreate`, with the element in its place. An override calls its base first.
    virtual void ElementParametersLoaded() {}

    /// A parameter that has to be there, with exactly that type. When it is not, the hook ends, the loader logs the
    /// element and the key, and the rest of the level is built. A class that is not `ByValue` is a `shared_ptr`.
    template <class T>
    T Parameter(const Any& key) const {
        const T* value = RequireParameter(key).TryAs<T>();
        if (!value) Fail("the parameter '{}' is no {}", key.ToText(), TypeOf<T>().name);
        return *value;
    }

    /// Reads a parameter that may be left out, and tells whether it was there.
    template <class T>
    bool TryGetParameter(const Any& key, T& value) const {
        if (!HasParameter(key)) return false;
        value = Parameter<T>(key);
        return true;
    }

    bool HasParameter(const Any& key) const { return elementParameters && elementParameters->contains(key); }
    /// Makes the map when there is none.
    void SetParameter(const Any& key, Any value);

private:
    const Any& RequireParameter(const Any& key) const;
};

/// Base of everything that a level file places. Its templates lie in Prefabs/PerLevel.
class LevelElement : public ParameterizedElement {
public:
    /// The fastest class of device on which the element is left out.
    DevicePerformanceClass disabledPerformanceClass = DevicePerformanceClass::None;

    /// A new record of the element as it stands, which shares the element's map.
    std::shared_ptr<LevelElementSerializable> ElementSerializable();
    /// Places the element and gives it its parameters. Without a map the loading hook is not called.
    void SetElementSerializable(std::shared_ptr<LevelElementSerializable> record);
    /// Back to where its record puts it. An element that was placed in a scene has no record, and stays.
    void ResetTransformToDefault();

    /// Those of the element and of its active children, as at its creation.
    const std::vector<Ref<Collider>>& Colliders() const { return colliders_; }
    void SetCollidersState(bool state);

    /// Leaves an animated element stopped, in the first pose of its last clip.
    void ResetObjectState() override;

protected:
    // An override of either calls it.
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<LevelElementSerializable> elementSerializable_;
    std::vector<Ref<Collider>> colliders_;
};

/// Base of what a scenery file places. Its templates lie in Prefabs/Common.
class NestedLevelElement : public ParameterizedElement {
public:
    std::shared_ptr<LevelElementSerializable> ElementSerializable();
    /// Always calls the loading hook, also without a map.
    void SetElementSerializable(const LevelElementSerializable& record);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace game
