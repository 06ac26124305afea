#pragma once

#include "platform/engine.h"

namespace sdk {

/// Bans a provider for a while after repeated failures of one type of ad. The limits follow the remote parameters
/// "QX_<type>_BAN_TRY" and "QX_<type>_BAN_TIME".
class QXAdSemafor : public Referable {
public:
    explicit QXAdSemafor(std::string adType);
    /// With another number of tries until the configuration next changes.
    QXAdSemafor(std::string adType, int adMaxTry);

    /// Counts a failure.
    void BanAd(std::string_view tag);
    /// Forgets a provider's failures.
    void UnBanAd(std::string_view tag) { adFailCounter_.erase(tag); }
    /// For a provider that has failed and is not yet banned, asking counts as another try.
    bool IsAdBanned(std::string_view tag);

private:
    static constexpr int kDefaultTries = 2;
    static constexpr float kDefaultSeconds = 15;

    struct Failures {
        int count = 0;
        float lastTime = 0;  ///< Real time.
    };

    void SetConfiguration();

    std::string adType_;
    int adBanMaxTry_ = kDefaultTries;
    float adBanMaxTime_ = kDefaultSeconds;
    OrderedMap<std::string, Failures> adFailCounter_;
};

}  // namespace sdk
