#pragma once

#include <string>

namespace sdk {

enum class QXActivityType {
    init_provider,
    show_interstitial,
    show_banner,
    show_video,
    cache_interstitial,
    cache_banner,
    cache_video,
};

/// Something that the mediation is busy with.
class QXActivity {
public:
    explicit QXActivity(QXActivityType activityType);
    virtual ~QXActivity() = default;

    QXActivityType ActivityType() const { return activityType_; }
    /// Unique in a run, counting up from 0.
    int ActivityId() const { return activityId_; }
    /// The name of the type.
    virtual std::string ToString() const;

private:
    QXActivityType activityType_;
    int activityId_;
};

}  // namespace sdk
