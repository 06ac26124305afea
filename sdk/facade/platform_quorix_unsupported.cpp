// What a platform without a service of its own answers: a line in the debug log, and a neutral value. Each line is
// written out whole, so that a line seen in a log can be found here.

#include "sdk/facade/platform_quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_native_utils.h"

namespace sdk {
namespace {

using Text = const std::string&;

}  // namespace

// ---- The device

bool PlatformQuorix::IsOpenGL2Enabled() {
    KVLogger::Warning("METHOD IsOpenGL2Enabled IS NOT IMPLEMENTED");
    // True lets a caller that checks for graphics support go on as usual.
    return true;
}
QXDeviceType PlatformQuorix::GetDeviceType() {
    KVLogger::Warning("METHOD GetDeviceType IS NOT IMPLEMENTED");
    // ExcludeProviderByDevice turns this value into its name and compares it with the devices in
    // its list, so the answer has a use beyond display.
    return QXDeviceType::Unknown;
}
std::string PlatformQuorix::GetDeviceTypeString() {
    KVLogger::Warning("METHOD GetDeviceTypeString IS NOT IMPLEMENTED");
    // A text and not an empty string, since ExcludeProviderByDevice compares it with the listed
    // names as well.
    return "Unknown";
}
// Answers without a log line. A caller cannot tell an app that is absent from a platform that
// cannot look.
bool PlatformQuorix::AppIsInstalled(Text) { return false; }
// The list is not examined and no result is reported, so a caller must not wait for one.
void PlatformQuorix::CheckThatAppsAreInstalled(const StringList&) { KVLogger::Info("CheckThatAppsAreInstalled"); }
void PlatformQuorix::RequestReview() { KVLogger::Info("RequestReview not implemented on that platform"); }
void PlatformQuorix::RegisterPush() { KVLogger::Info("RegisterPush NOT IMPLEMENTED ON THIS PLATFORM"); }
// The wanted setting is not stored either, so it cannot be read back or applied later.
void PlatformQuorix::SetPushNotificationAlert(bool) {
    KVLogger::Info("SetPushNotificationAlert not implemented for this platform");
}
// Does nothing and leaves no trace in the log.
void PlatformQuorix::ChangeNotificationText(Text) {}

// ---- Analytics

void PlatformQuorix::LogEvent(Text, const std::optional<StringMap>&) {
    KVLogger::Warning("METHOD LogEvent IS NOT IMPLEMENTED ON THIS PLATFORM");
}
void PlatformQuorix::LogGAEvent(const StringList&) {
    KVLogger::Warning("Method LogGAEvent IS NOT IMPLEMENTED ON THIS PLATFORM");
}
// The score is optional in the signature, but neither it nor the status is looked at.
void PlatformQuorix::LogGAProgressionEvent(GAProgressionStatus, Text, Text, Text, std::optional<int>) {
    KVLogger::Warning("Method LogGAProgressionEvent IS NOT IMPLEMENTED ON THIS PLATFORM");
}
void PlatformQuorix::LogGAResourcessEvent(GAResourceFlowType, Text, int, Text, Text) {
    KVLogger::Warning("Method LogGAResourcessEvent IS NOT IMPLEMENTED ON THIS PLATFORM");
}
void PlatformQuorix::LogGABusinessEvent(Text, int, Text, Text, Text, Text) {
    KVLogger::Warning("Method LogGABusinessEvent IS NOT IMPLEMENTED ON THIS PLATFORM");
}
// The dimension is not remembered, so setting it has no effect on later events. The other two
// dimensions behave alike.
void PlatformQuorix::SetGADimension1(GADimensionDef1) {
    KVLogger::Warning("Method SetGADimension1 IS NOT IMPLEMENTED ON THIS PLATFORM");
}
void PlatformQuorix::SetGADimension2(GADimensionDef2) {
    KVLogger::Warning("Method SetGADimension2 IS NOT IMPLEMENTED ON THIS PLATFORM");
}
void PlatformQuorix::SetGADimension3(GADimensionDef3) {
    KVLogger::Warning("Method SetGADimension3 IS NOT IMPLEMENTED ON THIS PLATFORM");
}
void PlatformQuorix::LogFiksuEvent(Text) {
    KVLogger::Warning("Method LogFiksuEvent IS NOT IMPLEMENTED ON THIS PLATFORM");
}
void PlatformQuorix::LogGAEventWithValue(const StringList&, float) {
    KVLogger::Warning("Method LogGAEvent IS NOT IMPLEMENTED ON THIS PLATFORM");
}
void PlatformQuorix::LogGABusinessEventAndroid(Text, int, Text, Text, Text, Text, Text) {
    KVLogger::Warning("Method LogGABusinessEvent IS NOT IMPLEMENTED ON THIS PLATFORM");
}
// From here on the stubs of this group log at info level, where those above use warnings. A log
// filtered by level may show one kind and hide the other.
void PlatformQuorix::SendView(Text) { KVLogger::Info("SendView not implemented for this platform"); }
void PlatformQuorix::SendEvent(Text, Text, Text) { KVLogger::Info("SendEvent not implemented for this platform"); }
// Both overloads of SendEvent write the same text, so a log line does not tell which one was
// called.
void PlatformQuorix::SendEvent(Text, Text, Text, int64_t, Text, Text) {
    KVLogger::Info("SendEvent not implemented for this platform");
}
void PlatformQuorix::SendTiming(Text, int64_t) { KVLogger::Info("SendTiming not implemented for this platform"); }
void PlatformQuorix::SetKey(Text, Text) { KVLogger::Info("SetKey not implemented for this platform"); }
void PlatformQuorix::ClearKey(Text) { KVLogger::Info("ClearKey not implemented for this platform"); }
void PlatformQuorix::EnableAdvertisingIdCollection() {
    KVLogger::Info("EnableAdvertisingIdCollection not implemented for this platform");
}
void PlatformQuorix::SetLogLevel(GPLogLevel) { KVLogger::Info("SetLogLevel not implemented for this platform"); }
void PlatformQuorix::SetDryRun(bool) { KVLogger::Info("SetDryRun not implemented for this platform"); }
// No transaction is opened here, and CreateItem below does not check for one. The two calls are
// independent and may come in any order.
void PlatformQuorix::CreateTransaction(Text, Text, float, float, float, Text) {
    KVLogger::Info("CreateTransaction not implemented for this platform");
}
void PlatformQuorix::CreateItem(Text, Text, Text, Text, float, int, Text) {
    KVLogger::Info("CreateItem not implemented for this platform");
}

// ---- Game services and cloud saves

void PlatformQuorix::GameCenterLogIn() { KVLogger::Info("GameCenterLogIn Not implemented on current platform"); }
void PlatformQuorix::GameCenterLogOut() { KVLogger::Info("GameCenterLogOut Not implemented on current platform"); }
bool PlatformQuorix::GameCenterIsSignedIn() {
    KVLogger::Info("GameCenterIsSignedIn Not implemented on current platform");
    // True, unlike the Facebook answers below: a game that requires sign-in first is not held up,
    // and has no cause to keep asking for a login. It does not mean that a player account exists.
    return true;
}
// The score is neither returned nor announced through an event. A caller has to manage without an
// answer.
void PlatformQuorix::GetLeaderboardBestScore(Text, LeaderboardTimeScope) {
    KVLogger::Info("GetLeaderboardBestScore is not implemented for thisplatform");
}
void PlatformQuorix::ReportAchievementStep(Text, int) {
    KVLogger::Warning("ReportAchievementStep is not implemented for this platform");
}
void PlatformQuorix::CheckCloudSaves() { KVLogger::Info("CheckCloudSaves not implemented for this platform"); }
void PlatformQuorix::ShowSelectUI() { KVLogger::Info("ShowSelectUI not implemented for this platform"); }
// The bytes are not written anywhere and not kept in memory. Nothing reports the loss to the
// caller, so a game that needs its progress must store it by other means.
void PlatformQuorix::SaveGame(Text, const Bytes&) { KVLogger::Info("SaveGame not implemented for this platform"); }
void PlatformQuorix::SaveGame(Text, const Bytes&, const Bytes&) {
    KVLogger::Info("SaveGame not implemented for this platform");
}
// No data comes back and no event is raised, not even one for a failed load.
void PlatformQuorix::LoadGameData(Text) { KVLogger::Info("LoadGameData not implemented for this platform"); }
void PlatformQuorix::DeleteGame(Text) { KVLogger::Info("DaleteGame not implemented for this platform"); }

// ---- Facebook

void PlatformQuorix::FacebookLogin() { KVLogger::Info("FacebookLogin not implemented for this platform"); }
void PlatformQuorix::FacebookLogout() { KVLogger::Info("FacebookLogout not implemented for this platform"); }
void PlatformQuorix::FacebookInvite(Text, Text, Text) {
    KVLogger::Info("FacebookInvite not implemented for this platform");
}
// The shared list is not filled or changed, so its other holders see it as it was.
void PlatformQuorix::FacebookInvite(Text, Text, Text, SharedStringList) {
    KVLogger::Info("FacebookInvite not implemented for this platform");
}
void PlatformQuorix::FacebookShare(Text, Text, Text, Text) {
    KVLogger::Info("FacebookShare not implemented for this platform");
}
// The texture is not read, and nothing is shared in its place, not even the text.
void PlatformQuorix::FacebookShareWithTexture(Text, Text, TexturePtr, Text) {
    KVLogger::Info("FacebookShareWithTexture not implemented for this platform");
}
void PlatformQuorix::FacebookShareForMacOS(Text, Text) {
    KVLogger::Info("FacebookShare not implemented for this platform");
}
void PlatformQuorix::FacebookShareForMacOS(Text, Text, Text, Text, Text) {
    KVLogger::Info("FacebookShare not implemented for this platform");
}
// The callback is dropped without being called, not even with an error. Code that continues only
// inside it stops here, and the two overloads below act in the same way.
void PlatformQuorix::FacebookGraphRequest(Text, FacebookCallback) {
    KVLogger::Info("FacebookGraphRequest not implemented for this platform");
}
void PlatformQuorix::FacebookGraphRequest(Text, HTTPMethod, FacebookCallback) {
    KVLogger::Info("FacebookGraphRequest not implemented for this platform");
}
void PlatformQuorix::FacebookGraphRequest(Text, HTTPMethod, const ValueMap&, FacebookCallback) {
    KVLogger::Info("FacebookGraphRequest not implemented for this platform");
}
// This callback is not called either, so a request sent to friends has no outcome.
void PlatformQuorix::FacebookAppRequest(Text, const StringList&, Text, Text, const StringList&, int, FacebookCallback) {
    KVLogger::Info("FacebookGraphRequest not implemented for this platform");
}
// The name is not returned or announced; a caller sees only that nothing follows.
void PlatformQuorix::GetFacebookUserName() { KVLogger::Info("FacebookGraphRequest not implemented for this platform"); }
std::string PlatformQuorix::FacebookUserId() {
    KVLogger::Info("FacebookGraphRequest not implemented for this platform");
    // An empty id agrees with IsFacebookLoggedIn answering false: to a caller, the platform looks
    // like a player who is logged out.
    return {};
}
std::string PlatformQuorix::FacebookAccessToken() {
    KVLogger::Info("FacebookAccessToken not implemented for this platform");
    // Empty means that there is no token, so test for that before building a request with it.
    return {};
}
bool PlatformQuorix::IsFacebookLoggedIn() {
    KVLogger::Info("FacebookGraphRequest not implemented for this platform");
    return false;
}
bool PlatformQuorix::IsFacebookInitialized() {
    KVLogger::Info("FacebookGraphRequest not implemented for this platform");
    // Stays false for good. A loop that waits for it to become true would not end.
    return false;
}

// ---- Twitter and sharing

bool PlatformQuorix::CanUserTweet() {
    KVLogger::Warning("METHOD CanUserTweet IS NOT IMPLEMENTED");
    // Lets a game leave out its tweet button. The tweet methods below do not ask this method, and
    // only write their log line.
    return false;
}
// The three overloads write the same text and differ only in the arguments they ignore.
void PlatformQuorix::Tweet(Text) { KVLogger::Warning("METHOD Tweet IS NOT IMPLEMENTED"); }
void PlatformQuorix::Tweet(Text, Text) { KVLogger::Warning("METHOD Tweet IS NOT IMPLEMENTED"); }
void PlatformQuorix::Tweet(Text, Text, Text) { KVLogger::Warning("METHOD Tweet IS NOT IMPLEMENTED"); }
void PlatformQuorix::TweetWithTexture(Text, TexturePtr, Text) {
    KVLogger::Warning("METHOD TweetWithTexture IS NOT IMPLEMENTED");
}
void PlatformQuorix::TweetWithUrlGraphic(Text, Text, Text) {
    KVLogger::Warning("METHOD TweetWithUrlGraphic IS NOT IMPLEMENTED");
}
void PlatformQuorix::TwitterFollow(Text) { KVLogger::Warning("METHOD TwitterFollow IS NOT IMPLEMENTED"); }
// No answer follows, so a reward that depends on the check is not triggered from here.
void PlatformQuorix::CheckTwitterFollow(Text) { KVLogger::Warning("METHOD CheckTwitterFollow IS NOT IMPLEMENTED"); }
void PlatformQuorix::OpenShareWithGif(const StringList&, Text) {
    KVLogger::Warning("METHOD OpenShareWithGif IS NOT IMPLEMENTED");
}
// The position is ignored together with the files, as no panel is opened.
void PlatformQuorix::OpenShareWithGif(const StringList&, Text, Vector2) {
    KVLogger::Warning("METHOD OpenShareWithGif IS NOT IMPLEMENTED");
}
// The log lines of this group say ShowSharePanel, which is the name to search for when tracing any
// of the OpenSharePanel overloads.
void PlatformQuorix::OpenSharePanel(const StringList&) {
    KVLogger::Warning("METHOD ShowSharePanel IS NOT IMPLEMENTED");
}
void PlatformQuorix::OpenSharePanel(const StringList&, Text) {
    KVLogger::Warning("METHOD ShowSharePanel IS NOT IMPLEMENTED");
}
void PlatformQuorix::OpenSharePanel(const StringList&, Vector2) {
    KVLogger::Warning("METHOD ShowSharePanel IS NOT IMPLEMENTED");
}
void PlatformQuorix::OpenSharePanel(const StringList&, Text, Vector2) {
    KVLogger::Warning("METHOD ShowSharePanel IS NOT IMPLEMENTED");
}
void PlatformQuorix::OpenSharePanel(const StringList&, TexturePtr, Text) {
    KVLogger::Warning("METHOD ShowSharePanel IN NOT IMPLEMENTED");
}
void PlatformQuorix::OpenSharePanel(Text, TexturePtr, Text) {
    KVLogger::Warning("METHOD ShowSharePanel IN NOT IMPLEMENTED");
}
bool PlatformQuorix::IsWhatsAppAvailable() {
    KVLogger::Info("IsWhatsAppAvailable not implemented for this platform");
    // False lets a caller hide the option instead of offering a message that SendWhatsAppMessage
    // would drop.
    return false;
}
void PlatformQuorix::SendWhatsAppMessage(Text) {
    KVLogger::Info("SendWhatsAppMessage not implemented for this platform");
}

}  // namespace sdk
