// Facebook.

#include "sdk/ads/provider_contracts.h"
#include "sdk/facade/android/android_quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/social/social_contracts.h"

namespace sdk {

// Creates the provider and relays its events to the On... methods of the facade. When no part
// offers IFacebookProvider, facebook_ stays null and nothing is wired; the other methods test for
// that and do nothing, or answer false or an empty string.
void AndroidQuorix::InitFacebook() {
    const Ref<Component> part = CreatePart("FacebookProvider", "FacebookProvider");
    facebook_ = part.As<IFacebookProvider>();
    if (!facebook_) return;
    // One component serves two contracts: IProvider takes the keys and reports the false return
    // from the background, while IFacebookProvider carries the Facebook calls and events. A
    // replacement component has to implement both.
    IProvider& contract = *part.As<IProvider>();
    contract.Initialize(Owner(), GetProviderKeys("FB"));
    contract.FalseBackFromBackgroundEvent.Subscribe(this, &AndroidQuorix::BlockBackFromBackground);
    IFacebookProvider& provider = *facebook_;
    provider.FacebookIsInitializedEvent.Subscribe(this, &AndroidQuorix::OnFacebookIsInitialized);
    provider.FacebookLoginCompletedEvent.Subscribe(this, &AndroidQuorix::OnFacebookLoginCompleted);
    provider.FacebookLoginCompletedWithResultEvent.Subscribe(this, &AndroidQuorix::OnFacebookLoginCompletedWithResult);
    provider.FacebookLoginFailEvent.Subscribe(this, &AndroidQuorix::OnFacebookLoginFail);
    provider.FacebookLogoutEvent.Subscribe(this, &AndroidQuorix::OnFacebookLogout);
    provider.FacebookUserNameDownloadedEvent.Subscribe(this, &AndroidQuorix::OnFacebookUserNameDownloaded);
    provider.FacebookInviteCompletedEvent.Subscribe(this, &AndroidQuorix::OnFacebookInviteCompleted);
    provider.FacebookInviteFailEvent.Subscribe(this, &AndroidQuorix::OnFacebookInviteFail);
    provider.FacebookShareCompletedEvent.Subscribe(this, &AndroidQuorix::OnFacebookShareCompleted);
    provider.FacebookShareFailEvent.Subscribe(this, &AndroidQuorix::OnFacebookShareFail);
    provider.FacebookAppRequestCompletedEvent.Subscribe(this, &AndroidQuorix::OnFacebookAppRequestCompleted);
    provider.FacebookAppRequestFailEvent.Subscribe(this, &AndroidQuorix::OnFacebookAppRequestFail);
    // A second subscription to the same event, beside the relay above. The app link is asked for
    // only once Facebook is initialized, and WhileAlive covers the answer, which may come when
    // this object is gone.
    provider.FacebookIsInitializedEvent.Subscribe(this, [this] {
        facebook_->GetAppLink(WhileAlive(this, [this](const auto& url) { FacebookDeepLinkCallback(url); }));
    });
}

// Receives the answer to GetAppLink. No value means there was no link, and then
// OnFacebookDeepLinking isn't called.
void AndroidQuorix::FacebookDeepLinkCallback(const std::optional<std::string>& url) {
    if (!url) return KVLogger::Info("FacebookDeepLinkCallback NO RESPONSE");
    constexpr std::string_view kDataKey = "app_data=";
    // Only the log uses the extracted value; the listener below gets the whole URL. In
    // "x=1&app_data=abc&y=2" the key is found at 4, the rest from 13 is "abc&y=2", and the cut at
    // '&' leaves "abc".
    if (const size_t at = url->find(kDataKey); at != url->npos) {
        const std::string rest = url->substr(at + kDataKey.size());
        // When app_data is the last parameter, find returns npos and substr then takes the whole
        // rest, so no special case is needed.
        KVLogger::Info("FacebookDeepLinkCallback APP_DATA=" + rest.substr(0, rest.find('&')));
    }
    KVLogger::Info("FacebookDeepLinkCallback: " + *url);
    OnFacebookDeepLinking(*url);
}

// The shorter overloads fill in defaults, first GET and then an empty parameter map, and end in
// the four-argument one.
void AndroidQuorix::FacebookGraphRequest(Text path, FacebookCallback done) {
    FacebookGraphRequest(path, HTTPMethod::GET, done);
}

void AndroidQuorix::FacebookGraphRequest(Text path, HTTPMethod method, FacebookCallback done) {
    FacebookGraphRequest(path, method, {}, done);
}

void AndroidQuorix::FacebookGraphRequest(Text path, HTTPMethod method, const ValueMap& parameters,
                                         FacebookCallback done) {
    // The provider takes the callback before the parameters, the reverse of this method's order.
    // Without a provider the request is dropped and done is not called from here, so a caller
    // can't count on an answer.
    if (facebook_) facebook_->FacebookGraphRequest(path, method, done, parameters);
}

bool AndroidQuorix::IsFacebookInitialized() { return facebook_ && facebook_->IsFacebookInitialized(); }

void AndroidQuorix::FacebookLogin() {
    if (facebook_) facebook_->FacebookLogin();
}

void AndroidQuorix::FacebookLogout() {
    if (facebook_) facebook_->FacebookLogout();
}

bool AndroidQuorix::IsFacebookLoggedIn() { return facebook_ && facebook_->IsFacebookLoggedIn(); }

// An empty string is also the answer when there is no provider, so it doesn't tell that case from
// a provider that returns an empty id.
std::string AndroidQuorix::FacebookUserId() { return facebook_ ? facebook_->FacebookUserId() : ""; }

std::string AndroidQuorix::FacebookAccessToken() { return facebook_ ? facebook_->FacebookAccessToken() : ""; }

// Nothing is returned here; the name is reported through FacebookUserNameDownloadedEvent, which
// InitFacebook relays.
void AndroidQuorix::GetFacebookUserName() {
    if (facebook_) facebook_->GetFBUserName();
}

void AndroidQuorix::FacebookInvite(Text subject, Text message, Text link) {
    if (facebook_) facebook_->FacebookInvite(subject, message, link);
}

void AndroidQuorix::FacebookInvite(Text subject, Text message, Text link, SharedStringList toUsers) {
    // toUsers is this method's own copy of the handle, so it can be moved on to the provider.
    if (facebook_) facebook_->FacebookInvite(subject, message, link, std::move(toUsers));
}

void AndroidQuorix::FacebookShare(Text subject, Text link, Text picture, Text message) {
    if (facebook_) facebook_->FacebookShare(subject, link, picture, message);
}

void AndroidQuorix::FacebookAppRequest(Text message, const StringList& to, Text data, Text title,
                                       const StringList& excludeIds, int maxRecipents, FacebookCallback done) {
    // Besides done, InitFacebook relays the provider's completed and fail events for app requests,
    // so a listener can follow the outcome without a callback.
    if (facebook_) facebook_->FacebookAppRequest(message, to, data, title, excludeIds, maxRecipents, done);
}

}  // namespace sdk
