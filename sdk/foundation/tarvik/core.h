#pragma once

#include "platform/engine.h"
#include "platform/services/service.h"

namespace sdk::tarvik {

/// Gives plain objects of the app framework a call each frame, and runs what other threads left for the main one.
class ComponentHostService : public Component {
public:
    Event<> Frame;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnApplicationQuit() override;
};

/// The app framework's services.
class Core {
public:
    /// Raised before the framework shuts down, if it was started.
    static inline StaticEvent<> WillDeinitialize;

    /// The first call starts the framework; make it on the main thread.
    static ComponentHostService& ComponentHost();

    /// The service that was provided for `T`; null when there is none.
    template <class T>
    static T* GetService() {
        return Service<T>::Exists() ? &Service<T>::Get() : nullptr;
    }
};

/// Moves work to the main thread. Other threads may use it once `Core::ComponentHost` has been called.
class ThreadUtility {
public:
    /// Calls `callback` now on the main thread; from any other, leaves it for the next `InvokeAwaitingCallbacks`.
    static void ExecuteOnMainThread(std::function<void()> callback);

    static void SetMainThreadId();
    static bool IsMainThread();
    /// Calls what other threads have left, in order. The component host does it each frame.
    static void InvokeAwaitingCallbacks();
};

/// Logs how long something took, by the engine's calendar.
class Performance {
public:
    static void StartExecution(const std::string& key);
    static void EndExecution(const std::string& key);
};

}  // namespace sdk::tarvik
