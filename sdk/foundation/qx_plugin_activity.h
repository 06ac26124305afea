#pragma once

#include <string>
#include <utility>

#include "sdk/ads/qx_activity.h"

namespace sdk {

/// An activity of one provider.
class QXPluginActivity : public QXActivity {
public:
    QXPluginActivity(QXActivityType activityType, std::string pluginTag)
        : QXActivity(activityType), pluginTag_(std::move(pluginTag)) {}

    const std::string& PluginTag() const { return pluginTag_; }
    /// Such as "show_banner FB".
    std::string ToString() const override { return QXActivity::ToString() + " " + pluginTag_; }

private:
    std::string pluginTag_;
};

}  // namespace sdk
