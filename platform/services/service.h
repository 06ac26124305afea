#pragma once

#include <memory>
#include <utility>

#include "platform/core/fault.h"
#include "platform/core/run_local.h"
#include "platform/core/type_name.h"

namespace platform {

/// Where the game and the SDK find this run's implementation of an interface, such as that of an outside SDK:
///
///     Service<IStore>::Get().Buy(productId);
template <class Interface>
class Service {
public:
    /// The implementation. A fault when none was provided.
    static Interface& Get() {
        if (!Exists()) Fail("nothing provides {}: is the phone installed?", TypeName(typeid(Interface)));
        return **provided_;
    }
    static bool Exists() { return provided_.Exists() && *provided_; }

    /// Sets the implementation for the rest of the run. One object may serve several interfaces.
    static void Provide(std::shared_ptr<Interface> implementation) { *provided_ = std::move(implementation); }

private:
    static inline RunLocal<std::shared_ptr<Interface>> provided_;
};

}  // namespace platform
