#pragma once

#include "platform/engine.h"

namespace game {

/// Base of a component `T` of which one serves the whole run.
template <class T>
class ComponentSingleton : public Component {
public:
    /// Finds the component in the loaded scenes or makes it, and keeps it across scene loads. Once it has been
    /// destroyed, as at the end of the run, the answer is absent: it is never made a second time.
    static Ref<T> Instance() {
        if (std::exchange(state_->wasInitialized, true)) return state_->m_Instance;
        state_->m_Instance = Find::First<T>();
        if (!state_->m_Instance) {
            // Recorded before its create hook runs, which may ask for it.
            Object::Create(TypeOf<T>().shortName).template Add<T>([](T& made) { state_->m_Instance = made; });
        }
        state_->m_Instance->Owner().KeepAcrossScenes();
        return state_->m_Instance;
    }

private:
    struct State {
        Ref<T> m_Instance;
        bool wasInitialized = false;
    };

    static inline RunLocal<State> state_;
};

/// The scene's component of class `T`, for a singleton that is placed by hand and never made: absent when there is
/// none. The answer is remembered until that component is destroyed.
template <class T>
Ref<T> SceneSingleton() {
    static RunLocal<Ref<T>> instance;
    if (!*instance) *instance = Find::First<T>();
    return *instance;
}

}  // namespace game
