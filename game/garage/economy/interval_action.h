#pragma once

#include "game/foundation/settings/pref_names.h"
#include "game/sdk_agents/remote_param_name.h"

namespace game {

/// Lets an offer or an advert come only on every n-th occasion. The count is stored, and shared by every counter of
/// the same key; n comes from a remote setting.
class IntervalAction {
public:
    IntervalAction(PrefNamesInt counter, game::RemoteParamName interval, int defaultInterval);

    const std::string IntervalPrefName;
    const game::RemoteParamName RemoteParamName;
    const int DefaultInterval;

    /// Counts this occasion; true, and the count back at 0, when it has reached the interval. An interval below 1
    /// never answers true.
    bool CanDoAction() const;
    void Reset() const;
    /// Lowers the count, also below 0.
    void DecrementActionCount() const;
};

}  // namespace game
