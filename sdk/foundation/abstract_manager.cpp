/*
 * Puts each requested manager on an object of its own, named after its class, below one lasting
 * root.
 */
#include "sdk/foundation/abstract_manager.h"

#include <algorithm>

#include "sdk/facade/routine_helper.h"
#include "sdk/foundation/lasting_component.h"

namespace sdk {

Object& AbstractManager::GetAbstractGO() {
    static RunLocal<Ref<Object>> abstractGO;
    return LastingObject(*abstractGO, "AbstractGO");
}

RoutineHelper& AbstractManager::RoutineHelper() { return GetAbstractGO().GetOrAdd<sdk::RoutineHelper>(); }

void AbstractManager::initialize(const Type& type) {
    if (!IsObjectInitialized(type)) Object::Create(type.shortName, GetAbstractGO()).Add(type);
}

bool AbstractManager::IsObjectInitialized(const Type& type) {
    // Inactive objects count as well, and `IsA` also accepts derived classes, so a live subclass
    // keeps `initialize` from adding its base.
    return std::ranges::any_of(Find::All<Component>(Include::Inactive),
                               [&](const Ref<Component>& component) { return component->GetType().IsA(type); });
}

REGISTER(AbstractManager, Component) {}

}  // namespace sdk
