/*
 * Runs one Facebook action at a time as a small state machine: `actualAction` goes from start to
 * waiting, then to an action and back to waiting when it ends. An action stores its arguments in
 * `fbInvokeDetail`, and its FB step reads them from there, so the same step can run again after
 * the SDK has started or the user has logged in. Graph requests run beside this in their own
 * queue, one after the other. App events go straight to the SDK and are dropped until it is
 * initialized.
 */
#include "sdk/social/facebook_provider.h"

#include <fmt/format.h>

#include "platform/core/digest.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/net/web_address.h"
#include "platform/net/web_form.h"
#include "platform/net/web_request.h"
#include "platform/render/texture.h"
#include "platform/services/device.h"
#include "platform/services/service.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/service_settings.h"

namespace sdk {
namespace {

// Handed to a completion handler as its error text when the SDK gives no result at all, so there
// is no raw answer to pass on.
constexpr const char* kEmptyResult = "FB_RESULT_IS_EMPTY";
/// One entry that holds the three names: the SDK takes the list as it stands.
constexpr const char* kReadPermissions = "user_friends, publish_actions, user_photos";
constexpr int kJpegQuality = 88;

void Info(std::string_view message) { KVLogger::Info(message); }

/// An answer's members as the callers read them: objects as maps, lists as lists, the rest as plain values.
Any ToAny(const Json& json) {
    // Containers are converted member by member through recursion. For example {"n": 3, "list":
    // [2.5, null]} becomes a map with the whole number 3 and a list of the double 2.5 and an empty
    // value.
    if (json.IsObject()) {
        ValueMap members;
        for (const auto& [key, value] : json.AsObject()) members.Set(key, ToAny(value));
        return members;
    }
    if (json.IsArray()) {
        Array<Any> items;
        for (const Json& item : json.AsArray()) items.push_back(ToAny(item));
        return items;
    }
    if (json.IsBool()) return json.AsBool();
    // Whole numbers are tested before numbers in general; the other way round, 3 would reach the
    // callers as a double.
    if (json.IsWhole()) return json.AsWhole();
    if (json.IsNumber()) return json.AsDouble();
    if (json.IsText()) return json.AsText();
    return {};
}

/// The answer object of a result; none when the result holds no JSON object.
std::optional<Json> AnswerObject(const FacebookResult& result) {
    // Text that does not parse and JSON of another kind, such as [] or 5, both end as no answer,
    // so callers can look up members without a further check.
    std::optional<Json> json = Json::TryParse(result.rawResult);
    if (!json || !json->IsObject()) return std::nullopt;
    return json;
}

// Counts decoded characters, not bytes, so the cut never falls inside a multi-byte character: a
// two-character prefix of "éab" is "éa", which takes three bytes. A shorter text comes back whole.
std::string Utf8Prefix(std::string_view text, size_t characters) {
    const std::u32string decoded = DecodeUtf8(text);
    return EncodeUtf8(std::u32string_view(decoded).substr(0, characters));
}

void OpenLikePage(std::string url) {
    // Only the exact value "FALSE" leaves the address as it is; an empty value or "false" still
    // gets the suffix.
    if (Quorix::GetRemoteParameter("QX_FB_LIKE_SAFARI") != "FALSE") url += "?ref=0";
    Device::OpenUrl(url);
}

}  // namespace

IFacebook& FacebookProvider::Sdk() { return Service<IFacebook>::Get(); }

// ---- Start

void FacebookProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    Info("FacebookProvider::Initialize Start");
    if (parent) Owner().SetParent(parent);
    fbInvokeDetail.clear();
    // Back to start before `FBInit`, which turns exactly this state into waiting when the SDK is
    // already running. Until then `StartAction` refuses new actions.
    actualAction = FacebookAction::start;
    facebookAppid = ids.empty() ? "" : ids[0];
    FBInit();
    if (ToUpper(Quorix::GetRemoteParameter("QX_DEBUG_ON")) == "TRUE") {
        pluginVersion = Sdk().SdkVersion();
        Info("FacebookProvider::PluginVersion " + pluginVersion);
    }
    Info("FacebookProvider::Initialize End");
}

// The existence test comes first, so that `Sdk` is not asked for a service that is not there.
bool FacebookProvider::IsInitialized() { return Service<IFacebook>::Exists() && Sdk().IsInitialized(); }

// Either starts the SDK, with `OnInitComplete` carrying on later, or finds it running and only
// announces that. An action other than start is left alone in the second case.
void FacebookProvider::FBInit() {
    Info("FacebookProvider::FBInit");
    if (!Sdk().IsInitialized()) return StartSdk();
    Info("FacebookProvider::FBInit Already Completed");
    if (actualAction == FacebookAction::start) actualAction = FacebookAction::waiting;
    StartRoutine(WaitBeforeFBInitializeCompleted());
}

void FacebookProvider::StartSdk() {
    Sdk().Init({.appId = facebookAppid}, WhileAlive(this, [this] { OnInitComplete(); }));
}

Routine FacebookProvider::WaitBeforeFBInitializeCompleted() {
    // The wait puts the events behind the rest of the calling method. `OnInitComplete` starts this
    // routine first and sets `actualAction` after it, so listeners find the new state.
    co_await EndOfFrame();
    // Raised after every start, also one that failed: listeners ask `IsInitialized` themselves.
    FacebookIsInitializedEvent.Raise();
    FacebookIsReady->Raise();
}

void FacebookProvider::OnInitComplete() {
    StartRoutine(WaitBeforeFBInitializeCompleted());
    Info("FacebookProvider::OnInitComplete");
    // The first start only opens the provider for actions, whether or not it succeeded. In any
    // other state the SDK was started on behalf of an action, which now fails, resumes or goes on
    // to the login.
    if (actualAction == FacebookAction::start) {
        actualAction = FacebookAction::waiting;
    } else if (!Sdk().IsInitialized()) {
        MakeFacebookFail();
    } else if (Sdk().IsLoggedIn() && fbResult) {
        ResumeAction();
    } else {
        FBLogin();
    }
}

void FacebookProvider::OnApplicationPause(bool paused) {
    // Only leaving the app counts, and only during an action that may itself have brought up
    // another screen; a pause in start or waiting raises nothing.
    if (!paused) return;
    switch (actualAction) {
        case FacebookAction::share:
        case FacebookAction::share_with_texture:
        case FacebookAction::login:
        case FacebookAction::invite:
        case FacebookAction::api_call:
        case FacebookAction::app_request: FalseBackFromBackgroundEvent.Raise(); break;
        default: break;
    }
}

// ---- Login

bool FacebookProvider::IsFacebookLoggedIn() { return IsInitialized() && Sdk().IsLoggedIn(); }

std::string FacebookProvider::FacebookUserId() {
    if (!IsFacebookLoggedIn()) return "";
    const std::optional<platform::FacebookAccessToken> token = Sdk().CurrentAccessToken();
    // A session without a current token gives an empty id, the same as no login.
    return token ? token->userId : "";
}

std::string FacebookProvider::FacebookAccessToken() {
    if (!IsFacebookLoggedIn()) return "";
    const std::optional<platform::FacebookAccessToken> token = Sdk().CurrentAccessToken();
    return token ? token->tokenString : "";
}

void FacebookProvider::FacebookLogin() {
    Info("FacebookProvider::FacebookLogin");
    // Tested before the busy check: a user who is logged in and has a stored result gets it at
    // once, even while a share is under way. Without a stored result, a busy provider answers with
    // the fail event.
    if (IsFacebookLoggedIn() && fbResult) return FacebookLoginCompletedWithResultEvent.Raise(*fbResult);
    if (actualAction != FacebookAction::waiting) return FacebookLoginFailEvent.Raise();
    actualAction = FacebookAction::login;
    FBLogin();
}

void FacebookProvider::FBLogin() {
    Info("FacebookProvider::FBLogin");
    // `OnInitComplete` comes back here after a successful start and fails the action after an
    // unsuccessful one, so the two methods do not call each other without end.
    if (!Sdk().IsInitialized()) return StartSdk();
    Sdk().LogInWithReadPermissions(
        {kReadPermissions},
        WhileAlive(this, [this](const std::optional<FacebookLoginResult>& result) { FacebookLoginCallback(result); }));
}

void FacebookProvider::FacebookLoginCallback(const std::optional<FacebookLoginResult>& result) {
    Info("FacebookProvider::FacebookLoginCallback");
    if (!result || !result->error.empty() || !Sdk().IsLoggedIn()) return MakeFacebookFail();
    Info("FacebookProvider::FacebookLoginCallback isLoggedIn");
    // Kept only for a login the caller asked for. A login made on the way to a share leaves
    // `fbResult` as it was, and a later `FacebookLogin` may therefore go through the SDK again.
    if (actualAction == FacebookAction::login) fbResult = *result;
    ResumeAction();
}

// Enters the pending action's step again from its beginning; the step finds its arguments still in
// `fbInvokeDetail`.
void FacebookProvider::ResumeAction() {
    switch (actualAction) {
        case FacebookAction::share: return FBShare();
        case FacebookAction::share_with_texture: return FBShareWithTexture();
        case FacebookAction::invite: return FBInvite();
        case FacebookAction::app_request: return FBAppRequest();
        case FacebookAction::login:
            Info("FacebookProvider::FacebookLoginCallback isLoggedIn 2");
            // Back to waiting before the event, so that a handler can start the next action from
            // inside it. The other completed events keep the same order.
            actualAction = FacebookAction::waiting;
            // The result is present here: `FacebookLoginCallback` has just stored it, or
            // `OnInitComplete` has tested for it.
            return FacebookLoginCompletedWithResultEvent.Raise(*fbResult);
        default: return;
    }
}

void FacebookProvider::FacebookLogout() {
    Sdk().LogOut();
    FacebookLogoutEvent.Raise();
}

// The common end of failed and cancelled actions. The event is chosen by `actualAction`, so the
// state must still name the action on entry; in waiting or start no event is raised.
void FacebookProvider::MakeFacebookFail() {
    switch (actualAction) {
        case FacebookAction::share:
        case FacebookAction::share_with_texture: FacebookShareFailEvent.Raise(); break;
        case FacebookAction::login: FacebookLoginFailEvent.Raise(); break;
        case FacebookAction::invite: FacebookInviteFailEvent.Raise(); break;
        case FacebookAction::app_request: FacebookAppRequestFailEvent.Raise(); break;
        default: break;
    }
    actualAction = FacebookAction::waiting;
}

void FacebookProvider::GetFBUserName() {
    Info("FacebookProvider::GetFBUserName");
    Sdk().Api("me?fields=name", false, WhileAlive(this, [this](const Result& result) { FBUserNameCallBack(result); }),
              std::nullopt);
}

void FacebookProvider::FBUserNameCallBack(const Result& result) {
    Info("FacebookProvider::FBUserNameCallBack");
    // A failed request ends here without an event. An answer that merely lacks the name does raise
    // the event, with an empty text.
    if (!result || !result->error.empty() || !Sdk().IsLoggedIn()) return;
    const std::optional<Json> answer = AnswerObject(*result);
    const std::string name = answer ? (*answer)["name"].TextOr("") : "";
    Info("FacebookProvider::OnFacebookUserNameDownloaded");
    if (FacebookUserNameDownloadedEvent.HasHandlers()) Info("FacebookProvider::OnFacebookUserNameDownloadedComplete");
    FacebookUserNameDownloadedEvent.Raise(name);
}

void FacebookProvider::GetFBLoginInfo() {
    Sdk().Api("me?fields=id,name", false, WhileAlive(this, [this](const Result& result) { FBInfoCallBack(result); }),
              std::nullopt);
}

void FacebookProvider::FBInfoCallBack(const Result& result) {
    Info("FacebookProvider::FBInfoCallBack");
    if (!result || !result->error.empty()) return MakeFacebookFail();
    const std::optional<Json> answer = AnswerObject(*result);
    // A missing answer object or member becomes an empty text, and the completed event still
    // follows.
    fbInfo = {answer ? (*answer)["id"].TextOr("") : "", answer ? (*answer)["name"].TextOr("") : ""};
    actualAction = FacebookAction::waiting;
    FacebookLoginCompletedEvent.Raise(fbInfo);
}

void FacebookProvider::GetAppLink(std::function<void(const std::optional<std::string>& url)> done) {
    Sdk().GetAppLink(std::move(done));
}

// ---- Graph API

void FacebookProvider::FacebookGraphRequest(Text path, HTTPMethod method, FacebookCallback done,
                                            const ValueMap& parameters) {
    // An empty map is passed on as no parameters at all, so the request goes out without a form
    // rather than with an empty one.
    FacebookGraphRequest(path, method, std::move(done),
                         parameters.empty() ? std::nullopt : std::optional<ValueMap>(parameters));
}

void FacebookProvider::FacebookGraphRequest(Text path, HTTPMethod method, FacebookCallback done,
                                            std::optional<ValueMap> parameters) {
    if (!graphRequestQueue) graphRequestQueue.emplace();
    graphRequestQueue->push_back({path, method, std::move(done), std::move(parameters)});
    // Sends at once when nothing is under way; otherwise this call returns and `FBAPICallback`
    // gets to the new entry in its turn.
    FBGraphRequest();
}

void FacebookProvider::FBGraphRequest() {
    if (whileGraphRequestProgress || !graphRequestQueue || graphRequestQueue->empty()) return;
    whileGraphRequestProgress = true;
    // The entry stays at the front of the queue until its answer comes, because `FBAPICallback`
    // takes the handler from there. That holds only with a single request under way, which the
    // flag ensures.
    const GraphRequest& request = graphRequestQueue->front();
    std::optional<IFacebook::Parameters> form;
    if (request.parameters) {
        form.emplace();
        for (const auto& [key, value] : *request.parameters) (*form)[key] = value.ToText();
    }
    Sdk().Api(request.path, request.httpMethod != HTTPMethod::GET,
              WhileAlive(this, [this](const Result& result) { FBAPICallback(result); }), form);
}

void FacebookProvider::FBAPICallback(const Result& result) {
    // Moved out before the entry is removed, since removing it destroys the handler with it.
    const FacebookCallback handler = std::move(graphRequestQueue->front().completionHandler);
    graphRequestQueue->pop_front();
    // Cleared before the handler runs, so that a request made inside the handler can be sent
    // straight away. The call at the end then finds the flag set again and does nothing.
    whileGraphRequestProgress = false;
    Info("FacebookProvider::FBAPICallback");
    if (handler) {
        if (!result) {
            handler(kEmptyResult, {});
        } else if (const std::optional<Json> answer = AnswerObject(*result); !answer || answer->Contains("error")) {
            // Anything but an answer object is no answer either.
            handler(result->rawResult, {});
        } else {
            // An empty first argument marks success; the failure branches above pass a text and an
            // empty value instead.
            handler("", ToAny(*answer));
        }
    }
    FBGraphRequest();
}

// ---- App events

void FacebookProvider::FacebookLogEvent(Text eventName, const std::optional<StringMap>& parameters) {
    // An event logged before the SDK is initialized is dropped, not kept for later.
    if (!IsInitialized()) return;
    IFacebook::Parameters values;
    if (parameters) values.insert(parameters->begin(), parameters->end());
    Sdk().LogAppEvent(eventName, std::nullopt, values);
}

void FacebookProvider::FacebookLogEvent(Text eventName, const std::optional<StringMap>& parameters, double valueToSum) {
    if (!IsInitialized()) return;
    IFacebook::Parameters values;
    if (parameters) values.insert(parameters->begin(), parameters->end());
    Sdk().LogAppEvent(eventName, valueToSum, values);
}

void FacebookProvider::LogLevelEvent(int level) {
    if (IsInitialized())
        Sdk().LogAppEvent("fb_mobile_level_achieved", std::nullopt, {{"fb_level", fmt::format("{}", level)}});
}

void FacebookProvider::LogCompletedTutorialEvent(Text contentId, bool success) {
    if (!IsInitialized()) return;
    Sdk().LogAppEvent("fb_mobile_tutorial_completion", std::nullopt,
                      {{"fb_content_id", contentId}, {"fb_success", success ? "1" : "0"}});
}

void FacebookProvider::LogSpentCreditsEvent(Text contentId, Text contentType, double totalValue) {
    if (!IsInitialized()) return;
    Sdk().LogAppEvent("fb_mobile_spent_credits", totalValue,
                      {{"fb_content_id", contentId}, {"fb_content_type", contentType}});
}

void FacebookProvider::FacebookLogPurchase(double price, Text currency, Text purchaseId) {
    // The switch must read exactly "TRUE". Unlike the debug switch in `Initialize`, it is not put
    // into upper case first, so "true" logs no purchase.
    if (!IsInitialized() || Quorix::GetRemoteParameter("QX_FB_PAYMENT_EVENT_ON") != "TRUE") return;
    Sdk().LogPurchase(price, currency, {{"purchaseId", purchaseId}});
}

// ---- Social actions

bool FacebookProvider::StartAction(std::string_view operation, FacebookAction action, Event<>& busy) {
    Info(fmt::format("FacebookProvider::{}", operation));
    if (actualAction != FacebookAction::waiting) {
        busy.Raise();
        return false;
    }
    actualAction = action;
    // Callers set their arguments after this call. Without the clearing, an invite without a list
    // would find the "toFBUsers" of the one before.
    fbInvokeDetail.clear();
    return true;
}

// False means that the start or the login is now under way and the caller must simply return. A
// share on a stopped SDK goes from `FBShare` to `OnInitComplete`, `FBLogin`,
// `FacebookLoginCallback` and `ResumeAction`, then into `FBShare` again, where this returns true.
bool FacebookProvider::ReadyForAction() {
    if (!Sdk().IsInitialized()) {
        FBInit();
        return false;
    }
    if (!Sdk().IsLoggedIn()) {
        FBLogin();
        return false;
    }
    return true;
}

// Null means that no list was given, which differs from a list that has run empty. The pointer
// shares the caller's list and does not copy it.
SharedStringList FacebookProvider::InviteList() const {
    const Any* stored = fbInvokeDetail.Find("toFBUsers");
    return stored && stored->Is<SharedStringList>() ? stored->As<SharedStringList>() : nullptr;
}

std::string FacebookProvider::Detail(std::string_view key) const {
    const Any* value = fbInvokeDetail.Find(std::string(key));
    // The type is tested too, because a key can hold different types: "picture" is a text in
    // `FacebookShare` and a texture in `FacebookShareWithTexture`.
    return value && value->Is<std::string>() ? value->As<std::string>() : "";
}

void FacebookProvider::FacebookShare(Text subject, Text link, Text picture, Text shareMessage) {
    if (!StartAction("FacebookShare", FacebookAction::share, FacebookShareFailEvent)) return;
    fbInvokeDetail.Set("subject", subject);
    fbInvokeDetail.Set("picture", picture);
    fbInvokeDetail.Set("link", link);
    fbInvokeDetail.Set("shareMessage", shareMessage);
    FBShare();
}

void FacebookProvider::FacebookShareWithTexture(Text subject, Text link, TexturePtr picture, Text shareMessage) {
    if (!StartAction("FacebookShareWithTexture", FacebookAction::share_with_texture, FacebookShareFailEvent)) return;
    fbInvokeDetail.Set("subject", subject);
    fbInvokeDetail.Set("picture", std::move(picture));
    fbInvokeDetail.Set("link", link);
    fbInvokeDetail.Set("shareMessage", shareMessage);
    FBShareWithTexture();
}

void FacebookProvider::FBShare() {
    Info("FacebookProvider::FBShare");
    if (!ReadyForAction()) return;
    const std::string picture = Detail("picture");
    FeedShare(picture.empty() ? std::nullopt : std::optional(picture));
}

// The last step of both kinds of share: `FBShare` passes the caller's picture address,
// `SendImageToServer` the uploaded one. The other values come from `fbInvokeDetail`.
void FacebookProvider::FeedShare(std::optional<std::string> picture) {
    const std::string link = Detail("link");
    // A link that does not parse ends the action here, before the SDK is asked; the state returns
    // to waiting by way of the fail event.
    if (!WebAddress::Parse(link)) {
        Info("FacebookProvider::FBShare the link is not an address: " + link);
        return MakeFacebookFail();
    }
    const std::optional<platform::FacebookAccessToken> token = Sdk().CurrentAccessToken();
    Sdk().FeedShare({.toId = token ? token->userId : "",
                     .link = link,
                     .linkName = Detail("subject"),
                     .linkDescription = Detail("shareMessage"),
                     .picture = std::move(picture)},
                    WhileAlive(this, [this](const Result& result) { FBFeedCallback(result); }));
}

void FacebookProvider::FBFeedCallback(const Result& result) {
    Info("FacebookProvider::FBFeedCallback");
    if (!result) return MakeFacebookFail();
    const std::optional<Json> answer = AnswerObject(*result);
    // A cancelled share raises the same fail event as an error; only the log tells them apart.
    if (answer && answer->Contains("cancelled")) {
        Info("FacebookProvider::FBFeedCallback Share cancelled");
        return MakeFacebookFail();
    }
    // An error is no share either, whether the SDK reports it beside the answer or in it.
    if (!result->error.empty() || !answer || answer->Contains("error")) return MakeFacebookFail();
    actualAction = FacebookAction::waiting;
    FacebookShareCompletedEvent.Raise();
}

void FacebookProvider::FBShareWithTexture() {
    Info("FacebookProvider::FBShareWithTexture");
    if (!ReadyForAction()) return;
    const Any* picture = fbInvokeDetail.Find("picture");
    // A missing picture is passed on as null, and the routine turns it into a failure, so the
    // action still ends properly.
    StartRoutine(SendImageToServer(picture && picture->Is<TexturePtr>() ? picture->As<TexturePtr>() : nullptr));
}

Routine FacebookProvider::SendImageToServer(TexturePtr picture) {
    // A render target is refused like a missing picture, before anything is encoded or sent.
    if (!picture || picture->IsRenderTarget()) {
        Info("FacebookProvider::SendImageToServer Error uploading jpg no picture");
        MakeFacebookFail();
        co_return;
    }
    // The server checks "r" against the seconds since the start times the milliseconds of the day's midnight, which
    // are always 0, and "auth" against the salt followed by "r".
    const std::string r = "0";
    WebForm form;
    form.AddField("r", r);
    form.AddField("auth", Md5Hex(ServiceSetting("shareUploadSigningText") + r));
    const std::vector<uint8_t> jpeg = picture->EncodeJpeg(kJpegQuality);
    form.AddFile("image", std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()), "screenShot.jpg",
                 "image/jpg");
    // The remote parameter replaces the whole address, path included; the setting supplies only
    // the server part.
    std::string url = Quorix::GetRemoteParameter("QX_SHARE_IMG_URL");
    if (url.empty()) url = ServiceSetting("shareUploadServer") + "/screenshot/screenshot.php";
    const auto request = WebRequest::Post(url, form);
    co_await request;
    const std::string answer = request->Text();
    // The server can refuse in a transfer that itself succeeded, by answering "NOPE", so both are
    // tested.
    if (!request->Succeeded() || answer == "NOPE") {
        Info("FacebookProvider::SendImageToServer Error uploading jpg " + request->Error());
        MakeFacebookFail();
        co_return;
    }
    Info("FacebookProvider::SendImageToServer Finished Uploading Screenshot: " + answer);
    Info("FacebookProvider::FBShareWithTexture url=" + answer);
    // The answer's text is the address of the uploaded picture. If nothing but white space came
    // back, the share goes on without a picture.
    const std::string address = Trim(answer);
    FeedShare(address.empty() ? std::nullopt : std::optional(address));
}

void FacebookProvider::FacebookInvite(Text subject, Text inviteMessage, Text inviteLink) {
    if (!StartAction("FacebookInvite", FacebookAction::invite, FacebookInviteFailEvent)) return;
    fbInvokeDetail.Set("subject", subject);
    fbInvokeDetail.Set("inviteMessage", inviteMessage);
    fbInvokeDetail.Set("inviteLink", inviteLink);
    FBInvite();
}

void FacebookProvider::FacebookInvite(Text subject, Text inviteMessage, Text inviteLink, SharedStringList toFBUsers) {
    if (!StartAction("FacebookInvite", FacebookAction::invite, FacebookInviteFailEvent)) return;
    fbInvokeDetail.Set("subject", subject);
    fbInvokeDetail.Set("inviteMessage", inviteMessage);
    fbInvokeDetail.Set("inviteLink", inviteLink);
    // A null list is not stored, so the call then behaves like the overload without one.
    if (toFBUsers) fbInvokeDetail.Set("toFBUsers", std::move(toFBUsers));
    FBInvite();
}

void FacebookProvider::FBInvite() {
    Info("FacebookProvider::FBInvite");
    if (!ReadyForAction()) return;
    // The link follows the message directly, with no space between them. The title is cut to
    // `kInviteBatch` characters, the same constant that limits the ids per request, so changing it
    // changes both.
    platform::FacebookAppRequest request{.message = Detail("inviteMessage") + Detail("inviteLink"),
                                         .title = Utf8Prefix(Detail("subject"), kInviteBatch)};
    if (const SharedStringList users = InviteList()) {
        // The caller's own list: the ids sent leave it, so after a failed batch it holds those not yet sent.
        StringList& toFBUsers = *users;
        // The smaller count keeps the iterators inside the list. With three ids more than
        // `kInviteBatch`, the first request takes a full batch and the second the remaining three.
        const size_t count = std::min(toFBUsers.size(), kInviteBatch);
        request.to.assign(toFBUsers.begin(), toFBUsers.begin() + static_cast<ptrdiff_t>(count));
        toFBUsers.erase(toFBUsers.begin(), toFBUsers.begin() + static_cast<ptrdiff_t>(count));
    }
    // A debug print of its own, whatever the log level.
    if (KVLogger::DEBUG()) {
        for (const std::string& id : request.to) Log::Info("FacebookProvider::FBInvite INVITE USER::" + id);
    }
    Sdk().AppRequest(request, WhileAlive(this, [this](const Result& result) { FBInviteRequestCallback(result); }));
}

void FacebookProvider::FBInviteRequestCallback(const Result& result) {
    Info("FBInviteRequestCallback");
    if (!result) return MakeFacebookFail();
    const std::optional<Json> answer = AnswerObject(*result);
    if (answer && answer->Contains("cancelled")) {
        Info("FacebookProvider::FBInviteRequestCallback Request cancelled");
        return MakeFacebookFail();
    }
    // Only an answer with a "request" member proves that the invitation went out; other answers
    // are logged and fail.
    if (!answer || !answer->Contains("request")) {
        Info("FacebookProvider::FBInviteRequestCallback Invite not work=" + result->rawResult);
        return MakeFacebookFail();
    }
    Info("FacebookProvider::FBInviteRequestCallback Request sent");
    // The next batch goes out while the state is still invite, so no other action can start
    // through `StartAction` in between. The completed event comes once, after the last batch.
    if (const SharedStringList left = InviteList(); left && !left->empty()) return FBInvite();
    actualAction = FacebookAction::waiting;
    FacebookInviteCompletedEvent.Raise();
}

void FacebookProvider::FacebookAppRequest(Text message, const StringList& to, Text data, Text title,
                                          const StringList& excludeIds, int maxRecipents, FacebookCallback done) {
    if (!StartAction("FacebookAppRequest", FacebookAction::app_request, FacebookAppRequestFailEvent)) return;
    // Stored only after the gate, so a refused call neither replaces the handler of the running
    // request nor has its own called.
    appRequestHandler = std::move(done);
    fbInvokeDetail.Set("message", message);
    fbInvokeDetail.Set("data", data);
    fbInvokeDetail.Set("title", title);
    fbInvokeDetail.Set("maxRecipents", maxRecipents);
    fbInvokeDetail.Set("excludeIds", excludeIds);
    if (!to.empty()) fbInvokeDetail.Set("to", to);
    FBAppRequest();
}

void FacebookProvider::FBAppRequest() {
    Info("FacebookProvider::FBAppRequest");
    if (!ReadyForAction()) return;
    // Lists are stored by value here, unlike the shared invite list. A missing "to", which is not
    // stored when empty, reads as an empty list.
    const auto list = [this](std::string_view key) {
        const Any* value = fbInvokeDetail.Find(std::string(key));
        return value && value->Is<StringList>() ? value->As<StringList>() : StringList{};
    };
    const Any* max = fbInvokeDetail.Find("maxRecipents");
    Sdk().AppRequest({.message = Detail("message"),
                      .to = list("to"),
                      .excludeIds = list("excludeIds"),
                      .maxRecipients = max && max->Is<int>() ? std::optional(max->As<int>()) : std::nullopt,
                      .data = Detail("data"),
                      .title = Detail("title")},
                     WhileAlive(this, [this](const Result& result) { FBAppRequestCallback(result); }));
}

void FacebookProvider::FBAppRequestCallback(const Result& result) {
    Info("FacebookProvider::FBAppRequestCallback");
    const FacebookCallback handler = appRequestHandler;
    if (!result) {
        if (handler) handler(kEmptyResult, {});
        return MakeFacebookFail();
    }
    const std::optional<Json> answer = AnswerObject(*result);
    // The handler runs before the outcome is judged, so it gets an empty error text even for a
    // cancelled request and must look into the answer itself. The state is still app_request at
    // this point, so an action started from inside the handler is refused.
    if (handler) handler("", answer ? ToAny(*answer) : Any());
    if (answer && answer->Contains("cancelled")) {
        Info("FacebookProvider::FBAppRequestCallback Request cancelled");
        return MakeFacebookFail();
    }
    if (!answer || !answer->Contains("request")) {
        Info("FacebookProvider::FBAppRequestCallback AppRequest not work=" + result->rawResult);
        return MakeFacebookFail();
    }
    Info("FacebookProvider::FBAppRequestCallback Request sent");
    actualAction = FacebookAction::waiting;
    FacebookAppRequestCompletedEvent.Raise();
}

// ---- Page like

void FacebookProvider::FacebookLike() {
    const std::string page = Quorix::GetRemoteParameter("QX_FB_SITE_TO_LIKE");
    if (page.empty()) return Info("FacebookProvider::FacebookLike NEED TO SET FB PAGE LIKE");
    OpenLikePage(page);
}

void FacebookProvider::FacebookLike(Text fbPageUrl) {
    const std::string page = Quorix::GetRemoteParameter("QX_FB_SITE_TO_LIKE");
    // The remote page wins over the argument, which serves only as the fallback.
    OpenLikePage(page.empty() ? fbPageUrl : page);
}

void FacebookProvider::FacebookLike(QXFBSite site) {
    // Other sites are ignored without a log entry.
    if (site != QXFBSite::korvane) return;
    const std::string page = Quorix::GetRemoteParameter("QX_FB_SITE_" + EnumName(site));
    OpenLikePage(page.empty() ? ServiceSetting("makerFacebookPage") : page);
}

// No methods are listed, because the SDK answers through the callbacks passed to it and not by
// method name.
REGISTER(FacebookProvider, Component) {}

}  // namespace sdk
