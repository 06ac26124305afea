#pragma once

#include "platform/core/json.h"
#include "platform/engine.h"

namespace sdk {

/// Hears the native Twitter bridge, which sends its messages to the object "TwitterManager", and raises each as an
/// event of the class.
class TwitterManager : public Component {
    using Text = const std::string&;

public:
    static inline StaticEvent<Text /*screenName*/> loginSucceededEvent;
    static inline StaticEvent<Text /*error*/> loginFailedEvent;
    /// The results as JSON: an object, a list or a value.
    static inline StaticEvent<const Json&> requestDidFinishEvent;
    static inline StaticEvent<Text /*error*/> requestDidFailEvent;
    /// True when the sheet was sent.
    static inline StaticEvent<bool> tweetSheetCompletedEvent;
    static inline StaticEvent<Text /*user*/> TwitterFollowFailEvent, TwitterFollowSuccessEvent;
    static inline StaticEvent<Text /*errorCode*/> TwitterShareFailEvent;
    static inline StaticEvent<> TwitterShareSuccessEvent;
    static inline StaticEvent<Text /*user*/> TwitterCheckFollowFailEvent, TwitterCheckFollowSuccessEvent;

    /// Makes sure that the object that hears the bridge exists.
    static void noop();

    // The bridge's messages.
    void loginSucceeded(Text screenName) { loginSucceededEvent->Raise(screenName); }
    void loginFailed(Text error) { loginFailedEvent->Raise(error); }
    void requestSucceeded(Text results);
    void requestFailed(Text error) { requestDidFailEvent->Raise(error); }
    void tweetSheetCompleted(Text didSucceed) { tweetSheetCompletedEvent->Raise(didSucceed == "1"); }
    void TwitterFollowFail(Text user) { TwitterFollowFailEvent->Raise(user); }
    void TwitterFollowSuccess(Text user) { TwitterFollowSuccessEvent->Raise(user); }
    void TwitterShareFail(Text errorCode) { TwitterShareFailEvent->Raise(errorCode); }
    void TwitterShareSuccess(Text) { TwitterShareSuccessEvent->Raise(); }
    void TwitterCheckFollowFail(Text user) { TwitterCheckFollowFailEvent->Raise(user); }
    void TwitterCheckFollowSuccess(Text user) { TwitterCheckFollowSuccessEvent->Raise(user); }
};

}  // namespace sdk
