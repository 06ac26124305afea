#include "sdk/foundation/tarvik/core.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "sdk/foundation/lasting_component.h"
#include "sdk/foundation/tarvik/filtered_logger.h"

namespace sdk::tarvik {
namespace {

constexpr double kFrameSeconds = 1.0f / 60;

struct Dispatcher {
    std::atomic<std::thread::id> mainThreadId = std::this_thread::get_id();
    bool wasDispatched = false;
    std::mutex guard;  ///< Of the list.
    std::vector<std::function<void()>> awaitingCallbacks;
};

RunLocal<Dispatcher> dispatcher;
RunLocal<OrderedMap<std::string, DateTime>> registeredExecutions;

}  // namespace

void ComponentHostService::OnCreate() {
    ThreadUtility::SetMainThreadId();
    ThreadUtility::InvokeAwaitingCallbacks();
}

void ComponentHostService::OnFrame() {
    ThreadUtility::InvokeAwaitingCallbacks();
    Frame.Raise();
}

void ComponentHostService::OnApplicationQuit() { Core::WillDeinitialize->Raise(); }

ComponentHostService& Core::ComponentHost() { return LastingComponent<ComponentHostService>(); }

void ThreadUtility::ExecuteOnMainThread(std::function<void()> callback) {
    if (!callback) return;
    if (!IsMainThread()) {
        const std::lock_guard lock(dispatcher->guard);
        dispatcher->awaitingCallbacks.push_back(std::move(callback));
        return;
    }
    if (!dispatcher->wasDispatched) {
        Log::Warning(
            "The main-thread dispatcher was never called. Invoke ThreadUtility.InvokeAwaitingCallbacks, or install the "
            "component host service.");
    }
    callback();
}

void ThreadUtility::SetMainThreadId() { dispatcher->mainThreadId = std::this_thread::get_id(); }

bool ThreadUtility::IsMainThread() { return dispatcher->mainThreadId == std::this_thread::get_id(); }

void ThreadUtility::InvokeAwaitingCallbacks() {
    dispatcher->wasDispatched = true;
    std::vector<std::function<void()>> taken;
    {
        const std::lock_guard lock(dispatcher->guard);
        taken.swap(dispatcher->awaitingCallbacks);
    }
    // Each runs guarded: the list has been taken, so a callback that throws would otherwise lose those after it.
    for (const auto& callback : taken) Engine::Guard("a callback from another thread", callback);
}

void Performance::StartExecution(const std::string& key) {
    if (!registeredExecutions->TryAdd(key, Calendar::Now())) {
        Log::InfoFormat("The key {0} already is measured. ignoring", key);
    }
}

void Performance::EndExecution(const std::string& key) {
    const DateTime* start = registeredExecutions->Find(key);
    if (!start) return Log::InfoFormat("The key {0} already not being currently measured. ignoring", key);
    const double seconds = (Calendar::Now() - *start).TotalSeconds();
    registeredExecutions->erase(key);
    Log::InfoFormat("Execution of {0} ended. Measured time: {1}. Approx: {2} 60FPS frames", key, seconds,
                    seconds / kFrameSeconds);
}

REGISTER(ComponentHostService, Component) {}

}  // namespace sdk::tarvik
