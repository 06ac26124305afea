#pragma once

#include "platform/engine.h"

namespace sdk {

class RoutineHelper;

/// The base of the SDK managers that are made on demand, under one shared root that is kept across scenes.
class AbstractManager : public Component {
public:
    /// The shared root, "AbstractGO", made on first use.
    static Object& GetAbstractGO();
    /// Where plain objects can run their routines.
    static sdk::RoutineHelper& RoutineHelper();

    /// Gives a component class its object under the shared root, unless a live object carries one already.
    static void initialize(const Type& type);
    static bool IsObjectInitialized(const Type& type);

protected:
    AbstractManager() = default;
};

}  // namespace sdk
