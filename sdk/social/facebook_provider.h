#pragma once

#include <deque>

#include "platform/engine.h"
#include "platform/services/facebook.h"
#include "sdk/ads/provider_contracts.h"
#include "sdk/social/social_contracts.h"

namespace sdk {

/// What the provider is busy with. Only one action that needs a logged-in user runs at a time.
enum class FacebookAction { waiting, start, share, share_with_texture, login, invite, api_call, app_request };

/// A Graph API request waiting in the queue, or at the SDK while it is the head.
struct GraphRequest {
    std::string path;  ///< With its query.
    HTTPMethod httpMethod = HTTPMethod::GET;
    FacebookCallback completionHandler;
    std::optional<ValueMap> parameters;
};

/// Login, app events, Graph API requests run one at a time, and the social actions: a feed share, a share with a
/// picture uploaded first, invites in batches and app requests. An action that needs a logged-in user waits for the
/// SDK's start or a login and then goes on by itself; a second one while the first is pending is refused at once with
/// its fail event.
class FacebookProvider : public Component, public IProvider, public IFacebookProvider {
    using Text = const std::string&;

public:
    /// Right after `FacebookIsInitializedEvent`, at the end of the frame of every start, also one that failed.
    static inline StaticEvent<> FacebookIsReady;

    static constexpr size_t kInviteBatch = 50;

    // ---- Start and login

    void Initialize(Ref<Object> parent, const StringList& ids) override;
    static bool IsInitialized();
    bool IsFacebookInitialized() override { return IsInitialized(); }
    bool IsFacebookLoggedIn() override;
    std::string FacebookUserId() override;
    std::string FacebookAccessToken() override;
    const QXFacebookInfo& FBInfo() const { return fbInfo; }
    void FacebookLogin() override;
    void FacebookLogout() override;
    void GetFBUserName() override;
    /// Asks who is logged in; the answer fills `FBInfo` and raises `FacebookLoginCompletedEvent`.
    void GetFBLoginInfo();
    void GetAppLink(std::function<void(const std::optional<std::string>& url)> done) override;

    // ---- Graph API and app events

    void FacebookGraphRequest(Text path, HTTPMethod method, FacebookCallback done, const ValueMap& parameters) override;
    void FacebookGraphRequest(Text path, HTTPMethod method, FacebookCallback done, std::optional<ValueMap> parameters);
    void FacebookLogEvent(Text eventName, const std::optional<StringMap>& parameters) override;
    void FacebookLogEvent(Text eventName, const std::optional<StringMap>& parameters, double valueToSum);
    static void LogLevelEvent(int level);
    static void LogCompletedTutorialEvent(Text contentId, bool success);
    static void LogSpentCreditsEvent(Text contentId, Text contentType, double totalValue);
    static void FacebookLogPurchase(double price, Text currency, Text purchaseId);

    // ---- Social actions

    void FacebookShare(Text subject, Text link, Text picture, Text shareMessage) override;
    void FacebookShareWithTexture(Text subject, Text link, TexturePtr picture, Text shareMessage);
    void FacebookInvite(Text subject, Text inviteMessage, Text inviteLink) override;
    void FacebookInvite(Text subject, Text inviteMessage, Text inviteLink, SharedStringList toFBUsers) override;
    void FacebookAppRequest(Text message, const StringList& to, Text data, Text title, const StringList& excludeIds,
                            int maxRecipents, FacebookCallback done) override;
    static void FacebookLike();
    static void FacebookLike(Text fbPageUrl);
    static void FacebookLike(QXFBSite site);

    FacebookAction Action() const { return actualAction; }

protected:
    void OnApplicationPause(bool paused) override;

private:
    using Result = std::optional<FacebookResult>;

    static IFacebook& Sdk();

    void FBInit();
    /// Asks the SDK to start, without looking whether it has.
    void StartSdk();
    Routine WaitBeforeFBInitializeCompleted();
    void OnInitComplete();
    void FBLogin();
    void FacebookLoginCallback(const std::optional<FacebookLoginResult>& result);
    void FBInfoCallBack(const Result& result);
    void FBUserNameCallBack(const Result& result);
    void MakeFacebookFail();
    /// Goes on with the pending action once the SDK has started or the user has logged in.
    void ResumeAction();
    /// Whether an action step may go to the SDK now; otherwise it starts the SDK or the login, which resume it.
    bool ReadyForAction();
    /// Starts an action unless another is pending, in which case `busy` is raised.
    bool StartAction(std::string_view operation, FacebookAction action, Event<>& busy);

    void FBGraphRequest();
    void FBAPICallback(const Result& result);

    void FBShare();
    void FeedShare(std::optional<std::string> picture);
    void FBFeedCallback(const Result& result);
    void FBShareWithTexture();
    Routine SendImageToServer(TexturePtr picture);
    void FBInvite();
    void FBInviteRequestCallback(const Result& result);
    void FBAppRequest();
    void FBAppRequestCallback(const Result& result);

    std::string Detail(std::string_view key) const;
    /// The invite's list of ids, when one was given.
    SharedStringList InviteList() const;

    std::string facebookAppid;
    FacebookAction actualAction = FacebookAction::waiting;
    ValueMap fbInvokeDetail;
    std::optional<std::deque<GraphRequest>> graphRequestQueue;
    bool whileGraphRequestProgress = false;
    FacebookCallback appRequestHandler;
    std::optional<FacebookLoginResult> fbResult;
    QXFacebookInfo fbInfo;
};

}  // namespace sdk
