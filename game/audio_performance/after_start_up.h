#pragma once

#include "game/foundation/startup/application_initialization.h"

namespace game {

/// Calls a member function once the game's start-up has finished: now, if it has. Unlike
/// `ApplicationInitialization::WhenInitialized` it never begins a start-up itself, so that these components wait
/// quietly in a scene that is loaded without the game around it.
template <class T, class Member>
void AfterStartUp(T* subscriber, Member member) {
    if (Find::First<ApplicationInitialization>(Include::Inactive) && ApplicationInitialization::IsInitialized()) {
        (subscriber->*member)();
    } else {
        ApplicationInitialization::InitializedEvent->Subscribe(subscriber, member);
    }
}

}  // namespace game
