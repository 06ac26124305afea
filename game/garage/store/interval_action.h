#pragma once

#include <string>

#include "game/sdk_agents/remote_param_name.h"

namespace game {

/// Lets an offer appear only on every n-th occasion: each ask counts one in a stored counter and says yes when the
/// count reaches the remote interval. Counters built with the same key share their count.
class IntervalAction {
public:
    IntervalAction(std::string intervalPrefName, RemoteParamName remoteParamName, int defaultInterval)
        : IntervalPrefName(std::move(intervalPrefName)), remoteParamName_(remoteParamName),
          DefaultInterval(defaultInterval) {}

    const std::string IntervalPrefName;  ///< The stored counter's key.
    RemoteParamName RemoteParam() const { return remoteParamName_; }

    /// Counts this occasion. An interval below 1 never lets the action happen.
    bool CanDoAction() const;
    void Reset() const;
    void DecrementActionCount() const;

private:
    RemoteParamName remoteParamName_;

public:
    const int DefaultInterval;  ///< When the remote value is empty or no whole number.
};

}  // namespace game
