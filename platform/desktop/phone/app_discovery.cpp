// The Android library that lists the installed apps.

#include <fmt/format.h>

#include "platform/desktop/phone/phone.h"
#include "platform/services/device.h"
#include "platform/services/java_definition.h"

namespace platform::desktop {
namespace {

constexpr const char* kClass = "com.ar.discoveringapponphone.DiscoverApps";

const StandIn kAppDiscovery("app discovery", [](Phone& phone) {
    JavaDefinition::Of(kClass)
        .Static("instance", [] { return JavaClass(kClass).New(); })
        .Method("init", [&phone](JavaObject) {
            phone.PostMessage("DiscoverApps", "installedApps",
                              fmt::format("{}", fmt::join(Device::Facts().installedApps, ",")));
        });
});

}  // namespace
}  // namespace platform::desktop
