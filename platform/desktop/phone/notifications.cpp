// Local notifications and the system's tray. They are kept and recorded, but never fall due: the app clears them all
// whenever it is in front.

#include "platform/desktop/phone/phone.h"
#include "platform/services/java_definition.h"
#include "platform/services/local_notifications.h"
#include "platform/services/service.h"

namespace platform::desktop {
namespace {

constexpr const char* kService = "Notifications";

class SimulatedNotifications final : public ILocalNotifications {
    void Schedule(const LocalNotification& notification) override {
        Phone::Instance().Record(kService, "Schedule",
                                 {notification.title, notification.text, std::to_string(notification.delayMs)});
        std::erase_if(waiting_, [&](const LocalNotification& other) { return other.id == notification.id; });
        waiting_.push_back(notification);
    }

    void Clear() override {
        Phone::Instance().Record(kService, "Clear");
        waiting_.clear();
    }

    std::vector<LocalNotification> Scheduled() const override { return waiting_; }

    std::vector<LocalNotification> waiting_;
};

const StandIn kNotifications("notifications", [](Phone&) {
    Service<ILocalNotifications>::Provide(std::make_shared<SimulatedNotifications>());
    JavaDefinition::Of("android.content.Context").StaticField("NOTIFICATION_SERVICE", "notification");
    JavaDefinition::Of("android.app.NotificationManager").Method("cancelAll", [](JavaObject) {});
});

}  // namespace
}  // namespace platform::desktop
