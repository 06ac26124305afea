/*
 * Answers device queries from one mutable set of facts per run, and takes the editor flag from the
 * engine's options and system actions from the service registry.
 */
#include "platform/services/device.h"

#include <algorithm>

#include "platform/scene/engine_loop.h"
#include "platform/services/service.h"

namespace platform {

std::string DeviceFacts::OperatingSystem() const { return fmt::format("Android OS {} / API-{}", osVersion, apiLevel); }

// The app's own name is compared first because the installed list leaves it out; matching is exact
// and case-sensitive.
bool DeviceFacts::HasApp(std::string_view package) const {
    return package == packageName || std::ranges::find(installedApps, package) != installedApps.end();
}

DeviceFacts& Device::Facts() {
    // Callers share this object, so changing its reachability also changes what IsOnline returns
    // next.
    static RunLocal<DeviceFacts> facts;
    return *facts;
}

bool Device::IsEditor() { return Engine::Options().editor; }

IDeviceActions& Device::Actions() { return Service<IDeviceActions>::Get(); }

}  // namespace platform
