#pragma once

#include "platform/engine.h"

namespace game {

/// The game's way to sharing, rating and its social pages. It pays a one-time coin reward for a like, a follow and a
/// rating when the remote configuration sets one; a like or a follow counts when the player comes back to the game
/// more than five seconds after the page was opened.
class SocialAgent : public Referable {
public:
    static inline StaticEvent<> OpeningSharePanel;
    static inline StaticEvent<> OpeningRateThisApp;
    static inline StaticEvent<> TwitterFollowed;
    static inline StaticEvent<> FacebookLiked;

    /// How long the player must stay on a page for it to count, in real seconds.
    static constexpr float kRewardAwaySeconds = 5;
    /// How long an app link has to send the game to the background before the web page is opened instead.
    static constexpr float kAppLinkSeconds = 0.5f;

    static SocialAgent& Instance();
    /// Follows pauses and the SDK's rating news from now on. Once a run, after the SDK is ready.
    static void Init();

    /// Opens the share panel anchored at a button's world position, when there is a GUI camera to place it.
    static void OpenSharePanel(Vector3 buttonPosition);
    static void RateThisApp();
    /// Each starts afresh, stopping an attempt in progress.
    static void LikeFacebook();
    static void FollowTwitter();

    static bool IsFacebookLiked();
    static bool IsTwitterFollowed();
    static bool IsFacebookBribeEnabled();
    static bool IsTwitterBribeEnabled();

    // The links, from the game's settings.
    std::string appstoreURL = "market://details?id=";
    std::string twitterAppUrl;
    std::string twitterPageUrl;
    std::string facebookAppId;
    std::string facebookPageUrl;

    bool waitForLike = false;
    bool waitForFollow = false;
    bool leftApp = false;              ///< The app went to the background since the last page was opened.
    double waitForLikeFollowTime = 0;  ///< The real time at which the page was opened.

private:
    Routine OpenFacebook();
    Routine OpenTwitter();
    void StopRoutines();
    void HandleApplicationPause(bool paused);

    void Like();
    void Follow();
    void RateThisAppSuccess();
    /// Pays a reward once: true when it was paid.
    static bool GiveReward(std::string_view rewardKey, std::string_view doneKey);

    RoutineHandle openFacebook;
    RoutineHandle openTwitter;
    bool initialized_ = false;
};

}  // namespace game
