/*
 * Keeps the count in the stored settings under the object's key, so it outlasts the object and
 * each ask, reset or decrement works on the same number.
 */
#include "game/garage/store/interval_action.h"

#include "game/sdk_agents/quorix_util.h"
#include "platform/storage/stored_settings.h"

namespace game {

bool IntervalAction::CanDoAction() const {
    const int count = StoredSettings::GetInt(IntervalPrefName) + 1;
    StoredSettings::SetInt(IntervalPrefName, count);
    const int interval = QuorixUtil::GetRemoteParameterInt(remoteParamName_, DefaultInterval);
    // With an interval of 3, the third ask finds 3 and passes. A count already past a lowered
    // interval passes too, since this is no test for equality.
    if (interval < 1 || count < interval) return false;
    Reset();
    return true;
}

void IntervalAction::Reset() const { StoredSettings::SetInt(IntervalPrefName, 0); }

void IntervalAction::DecrementActionCount() const {
    StoredSettings::SetInt(IntervalPrefName, StoredSettings::GetInt(IntervalPrefName) - 1);
}

}  // namespace game
