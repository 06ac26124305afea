/*
 * Adds one to a stored count at each ask and compares it with a remote interval, so asking is
 * itself an occasion and belongs once to each.
 */
#include "game/garage/economy/interval_action.h"

#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"

namespace game {

IntervalAction::IntervalAction(PrefNamesInt counter, game::RemoteParamName interval, int defaultInterval)
    : IntervalPrefName(PrefKey(counter)), RemoteParamName(interval), DefaultInterval(defaultInterval) {}

bool IntervalAction::CanDoAction() const {
    const int count = RemotePrefsAgent::GetInt(IntervalPrefName) + 1;
    RemotePrefsAgent::SetInt(IntervalPrefName, count);
    const int interval = QuorixUtil::GetRemoteParameterInt(RemoteParamName, DefaultInterval);
    // With interval 3 and a count from 0, the third ask answers true. The count is saved before
    // this test, so it grows even while the interval is below 1.
    if (interval < 1 || count < interval) return false;
    Reset();
    return true;
}

void IntervalAction::Reset() const { RemotePrefsAgent::SetInt(IntervalPrefName, 0); }

void IntervalAction::DecrementActionCount() const {
    RemotePrefsAgent::SetInt(IntervalPrefName, RemotePrefsAgent::GetInt(IntervalPrefName) - 1);
}

}  // namespace game
