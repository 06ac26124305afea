// What a platform without a service of its own answers: a line in the debug log, and a neutral value.

#include "sdk/facade/platform_quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_native_utils.h"

namespace sdk {
namespace {

using Text = const std::string&;

void NoteNotImplemented(Text operation) { KVLogger::Info(operation + " not implemented for this platform"); }
void WarnNotImplemented(Text operation) { KVLogger::Warning("METHOD " + operation + " IS NOT IMPLEMENTED"); }
void WarnNotOnThisPlatform(Text operation) {
    KVLogger::Warning("Method " + operation + " IS NOT IMPLEMENTED ON THIS PLATFORM");
}

}  // namespace

// ---- The device

bool PlatformQuorix::IsOpenGL2Enabled() {
    WarnNotImplemented("IsOpenGL2Enabled");
    return true;
}
QXDeviceType PlatformQuorix::GetDeviceType() {
    WarnNotImplemented("GetDeviceType");
    return QXDeviceType::Unknown;
}
std::string PlatformQuorix::GetDeviceTypeString() {
    WarnNotImplemented("GetDeviceTypeString");
    return "Unknown";
}
bool PlatformQuorix::AppIsInstalled(Text) { return false; }
void PlatformQuorix::CheckThatAppsAreInstalled(const StringList&) { KVLogger::Info("CheckThatAppsAreInstalled"); }
void PlatformQuorix::RequestReview() { KVLogger::Info("RequestReview not implemented on that platform"); }
void PlatformQuorix::RegisterPush() { KVLogger::Info("RegisterPush NOT IMPLEMENTED ON THIS PLATFORM"); }
void PlatformQuorix::SetPushNotificationAlert(bool) { NoteNotImplemented("SetPushNotificationAlert"); }
void PlatformQuorix::ChangeNotificationText(Text) {}

// ---- Analytics

void PlatformQuorix::LogEvent(Text, const std::optional<StringMap>&) {
    KVLogger::Warning("METHOD LogEvent IS NOT IMPLEMENTED ON THIS PLATFORM");
}
void PlatformQuorix::LogGAEvent(const StringList&) { WarnNotOnThisPlatform("LogGAEvent"); }
void PlatformQuorix::LogGAProgressionEvent(GAProgressionStatus, Text, Text, Text, std::optional<int>) {
    WarnNotOnThisPlatform("LogGAProgressionEvent");
}
void PlatformQuorix::LogGAResourcessEvent(GAResourceFlowType, Text, int, Text, Text) {
    WarnNotOnThisPlatform("LogGAResourcessEvent");
}
void PlatformQuorix::LogGABusinessEvent(Text, int, Text, Text, Text, Text) {
    WarnNotOnThisPlatform("LogGABusinessEvent");
}
void PlatformQuorix::SetGADimension1(GADimensionDef1) { WarnNotOnThisPlatform("SetGADimension1"); }
void PlatformQuorix::SetGADimension2(GADimensionDef2) { WarnNotOnThisPlatform("SetGADimension2"); }
void PlatformQuorix::SetGADimension3(GADimensionDef3) { WarnNotOnThisPlatform("SetGADimension3"); }
void PlatformQuorix::LogFiksuEvent(Text) { WarnNotOnThisPlatform("LogFiksuEvent"); }
void PlatformQuorix::LogGAEventWithValue(const StringList&, float) { WarnNotOnThisPlatform("LogGAEvent"); }
void PlatformQuorix::LogGABusinessEventAndroid(Text, int, Text, Text, Text, Text, Text) {
    WarnNotOnThisPlatform("LogGABusinessEvent");
}
void PlatformQuorix::SendView(Text) { NoteNotImplemented("SendView"); }
void PlatformQuorix::SendEvent(Text, Text, Text) { NoteNotImplemented("SendEvent"); }
void PlatformQuorix::SendEvent(Text, Text, Text, int64_t, Text, Text) { NoteNotImplemented("SendEvent"); }
void PlatformQuorix::SendTiming(Text, int64_t) { NoteNotImplemented("SendTiming"); }
void PlatformQuorix::SetKey(Text, Text) { NoteNotImplemented("SetKey"); }
void PlatformQuorix::ClearKey(Text) { NoteNotImplemented("ClearKey"); }
void PlatformQuorix::EnableAdvertisingIdCollection() { NoteNotImplemented("EnableAdvertisingIdCollection"); }
void PlatformQuorix::SetLogLevel(GPLogLevel) { NoteNotImplemented("SetLogLevel"); }
void PlatformQuorix::SetDryRun(bool) { NoteNotImplemented("SetDryRun"); }
void PlatformQuorix::CreateTransaction(Text, Text, float, float, float, Text) {
    NoteNotImplemented("CreateTransaction");
}
void PlatformQuorix::CreateItem(Text, Text, Text, Text, float, int, Text) { NoteNotImplemented("CreateItem"); }

// ---- Game services and cloud saves

void PlatformQuorix::GameCenterLogIn() { KVLogger::Info("GameCenterLogIn Not implemented on current platform"); }
void PlatformQuorix::GameCenterLogOut() { KVLogger::Info("GameCenterLogOut Not implemented on current platform"); }
bool PlatformQuorix::GameCenterIsSignedIn() {
    KVLogger::Info("GameCenterIsSignedIn Not implemented on current platform");
    return true;
}
void PlatformQuorix::GetLeaderboardBestScore(Text, LeaderboardTimeScope) {
    KVLogger::Info("GetLeaderboardBestScore is not implemented for thisplatform");
}
void PlatformQuorix::ReportAchievementStep(Text, int) {
    KVLogger::Warning("ReportAchievementStep is not implemented for this platform");
}
void PlatformQuorix::CheckCloudSaves() { NoteNotImplemented("CheckCloudSaves"); }
void PlatformQuorix::ShowSelectUI() { NoteNotImplemented("ShowSelectUI"); }
void PlatformQuorix::SaveGame(Text, const Bytes&) { NoteNotImplemented("SaveGame"); }
void PlatformQuorix::SaveGame(Text, const Bytes&, const Bytes&) { NoteNotImplemented("SaveGame"); }
void PlatformQuorix::LoadGameData(Text) { NoteNotImplemented("LoadGameData"); }
void PlatformQuorix::DeleteGame(Text) { NoteNotImplemented("DaleteGame"); }

// ---- Facebook

void PlatformQuorix::FacebookLogin() { NoteNotImplemented("FacebookLogin"); }
void PlatformQuorix::FacebookLogout() { NoteNotImplemented("FacebookLogout"); }
void PlatformQuorix::FacebookInvite(Text, Text, Text) { NoteNotImplemented("FacebookInvite"); }
void PlatformQuorix::FacebookInvite(Text, Text, Text, const StringList&) { NoteNotImplemented("FacebookInvite"); }
void PlatformQuorix::FacebookShare(Text, Text, Text, Text) { NoteNotImplemented("FacebookShare"); }
void PlatformQuorix::FacebookShareWithTexture(Text, Text, TexturePtr, Text) {
    NoteNotImplemented("FacebookShareWithTexture");
}
void PlatformQuorix::FacebookShareForMacOS(Text, Text) { NoteNotImplemented("FacebookShare"); }
void PlatformQuorix::FacebookShareForMacOS(Text, Text, Text, Text, Text) { NoteNotImplemented("FacebookShare"); }
void PlatformQuorix::FacebookGraphRequest(Text, FacebookCallback) { NoteNotImplemented("FacebookGraphRequest"); }
void PlatformQuorix::FacebookGraphRequest(Text, HTTPMethod, FacebookCallback) {
    NoteNotImplemented("FacebookGraphRequest");
}
void PlatformQuorix::FacebookGraphRequest(Text, HTTPMethod, const ValueMap&, FacebookCallback) {
    NoteNotImplemented("FacebookGraphRequest");
}
void PlatformQuorix::FacebookAppRequest(Text, const StringList&, Text, Text, const StringList&, int, FacebookCallback) {
    NoteNotImplemented("FacebookGraphRequest");
}
void PlatformQuorix::GetFacebookUserName() { NoteNotImplemented("FacebookGraphRequest"); }
std::string PlatformQuorix::FacebookUserId() {
    NoteNotImplemented("FacebookGraphRequest");
    return {};
}
std::string PlatformQuorix::FacebookAccessToken() {
    NoteNotImplemented("FacebookAccessToken");
    return {};
}
bool PlatformQuorix::IsFacebookLoggedIn() {
    NoteNotImplemented("FacebookGraphRequest");
    return false;
}
bool PlatformQuorix::IsFacebookInitialized() {
    NoteNotImplemented("FacebookGraphRequest");
    return false;
}

// ---- Twitter and sharing

bool PlatformQuorix::CanUserTweet() {
    WarnNotImplemented("CanUserTweet");
    return false;
}
void PlatformQuorix::Tweet(Text) { WarnNotImplemented("Tweet"); }
void PlatformQuorix::Tweet(Text, Text) { WarnNotImplemented("Tweet"); }
void PlatformQuorix::Tweet(Text, Text, Text) { WarnNotImplemented("Tweet"); }
void PlatformQuorix::TweetWithTexture(Text, TexturePtr, Text) { WarnNotImplemented("TweetWithTexture"); }
void PlatformQuorix::TweetWithUrlGraphic(Text, Text, Text) { WarnNotImplemented("TweetWithUrlGraphic"); }
void PlatformQuorix::TwitterFollow(Text) { WarnNotImplemented("TwitterFollow"); }
void PlatformQuorix::CheckTwitterFollow(Text) { WarnNotImplemented("CheckTwitterFollow"); }
void PlatformQuorix::OpenShareWithGif(const StringList&, Text) { WarnNotImplemented("OpenShareWithGif"); }
void PlatformQuorix::OpenShareWithGif(const StringList&, Text, Vector2) { WarnNotImplemented("OpenShareWithGif"); }
void PlatformQuorix::OpenSharePanel(const StringList&) { WarnNotImplemented("ShowSharePanel"); }
void PlatformQuorix::OpenSharePanel(const StringList&, Text) { WarnNotImplemented("ShowSharePanel"); }
void PlatformQuorix::OpenSharePanel(const StringList&, Vector2) { WarnNotImplemented("ShowSharePanel"); }
void PlatformQuorix::OpenSharePanel(const StringList&, Text, Vector2) { WarnNotImplemented("ShowSharePanel"); }
void PlatformQuorix::OpenSharePanel(const StringList&, TexturePtr, Text) {
    KVLogger::Warning("METHOD ShowSharePanel IN NOT IMPLEMENTED");
}
void PlatformQuorix::OpenSharePanel(Text, TexturePtr, Text) {
    KVLogger::Warning("METHOD ShowSharePanel IN NOT IMPLEMENTED");
}
bool PlatformQuorix::IsWhatsAppAvailable() {
    NoteNotImplemented("IsWhatsAppAvailable");
    return false;
}
void PlatformQuorix::SendWhatsAppMessage(Text) { NoteNotImplemented("SendWhatsAppMessage"); }

}  // namespace sdk
