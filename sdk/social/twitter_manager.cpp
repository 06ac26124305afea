#include "sdk/social/twitter_manager.h"

#include "sdk/foundation/abstract_manager.h"

namespace sdk {

void TwitterManager::noop() { AbstractManager::initialize(TypeOf<TwitterManager>()); }

void TwitterManager::requestSucceeded(Text results) {
    Json parsed;
    try {
        parsed = Json::Parse(results);
    } catch (const std::exception&) {
        parsed = Json(results);
    }
    requestDidFinishEvent->Raise(parsed);
}

REGISTER(TwitterManager, Component) {
    METHODS(loginSucceeded, loginFailed, requestSucceeded, requestFailed, tweetSheetCompleted, TwitterFollowFail,
            TwitterFollowSuccess, TwitterShareFail, TwitterShareSuccess, TwitterCheckFollowFail,
            TwitterCheckFollowSuccess);
}

}  // namespace sdk
