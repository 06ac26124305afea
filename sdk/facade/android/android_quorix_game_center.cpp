// Game services and cloud saves.

#include "sdk/ads/qx_free_points_earning.h"
#include "sdk/facade/android/android_quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/social/social_contracts.h"

namespace sdk {

// Creates the game-services provider, starts it and relays its events. If the part can't be had,
// gameCenter_ stays null and the calls below turn into no-ops or answer false or an empty string.
void AndroidQuorix::InitGameCenter() {
    gameCenter_ = CreatePart("GameCenterProivider", "AndroidGameCenterProvider").As<IGameCenterProvider>();
    if (!gameCenter_) return;
    IGameCenterProvider& provider = *gameCenter_;
    provider.Initialize(Owner());

    // The provider's own screens can send the app to the background; this event lets the facade
    // block the return that follows.
    provider.FalseBackFromBackgroundEvent.Subscribe(this, &AndroidQuorix::BlockBackFromBackground);
    provider.LoginInGCSuccessfullEvent.Subscribe(this, &AndroidQuorix::OnLoginInGCSuccessfull);
    provider.LoginInGCFailEvent.Subscribe(this, &AndroidQuorix::OnLoginInGCFail);
    provider.SignOutEvent.Subscribe(this, &AndroidQuorix::OnLoggedOutGC);

    // Each rank result comes in two events, one of them with a leaderboard key. The variadic
    // lambdas pass on whatever arguments an event carries, so one lambda fits both and the
    // arguments select the matching On... overload.
    const auto onWorldRank = [this](const auto&... answer) { OnGetWorldRankSucesfull(answer...); };
    const auto onBestRank = [this](const auto&... answer) { OnGetBestRankSuccess(answer...); };
    provider.GetWorldRankSucesfullEvent.Subscribe(this, onWorldRank);
    provider.GetWorldRankWithLeaderboardKeyEvent.Subscribe(this, onWorldRank);
    provider.GetBestRankSuccessEvent.Subscribe(this, onBestRank);
    provider.GetBestRankWithLeaderboardEvent.Subscribe(this, onBestRank);
    provider.GetWorldRankFailEvent.Subscribe(this, &AndroidQuorix::OnGetWorldRankFail);
    provider.GetBestRankFailEvent.Subscribe(this, &AndroidQuorix::OnGetBestRankFail);

    // The cloud methods at the end of the file return nothing. Their outcome comes back through
    // these pairs of success and fail events, so a new cloud operation needs its pair wired here
    // too.
    provider.CheckCloudSuccessEvent.Subscribe(this, &AndroidQuorix::OnCheckCloudSuccess);
    provider.CheckCloudFailEvent.Subscribe(this, &AndroidQuorix::OnCheckCloudFail);
    provider.LoadCloudSuccessEvent.Subscribe(this, &AndroidQuorix::OnLoadCloudSuccess);
    provider.LoadCloudFailEvent.Subscribe(this, &AndroidQuorix::OnLoadCloudFail);
    provider.SaveCloudSuccessEvent.Subscribe(this, &AndroidQuorix::OnSaveCloudSuccess);
    provider.SaveCloudFailEvent.Subscribe(this, &AndroidQuorix::OnSaveCloudFail);
    provider.DeleteCloudSuccessEvent.Subscribe(this, &AndroidQuorix::OnDeleteCloudSuccess);
    provider.DeleteCloudFailEvent.Subscribe(this, &AndroidQuorix::OnDeleteCloudFail);
    provider.SelectCloudSuccessEvent.Subscribe(this, &AndroidQuorix::OnSelectCloudSuccess);
    provider.SelectCloudFailEvent.Subscribe(this, &AndroidQuorix::OnSelectCloudFail);
}

// Tells whether a game-services screen may cover the game now. A displayed video ad, offer wall or
// interstitial refuses it; blocked ads are only logged. The reason for a refusal appears in the
// log alone, since the caller gets just false.
bool AndroidQuorix::IsShowingLeaderboardPossible() const {
    // Without freePoints_ there is nothing that could be on display, so the check passes on to the
    // interstitial.
    if (freePoints_ && freePoints_->IsDisplayed()) {
        KVLogger::Info("{QX} Now VIDEO AD or OFFER WALL is displayed must wait some time before this will hide");
        return false;
    }
    if (IsInterstitialShown()) {
        KVLogger::Info("{QX} Now Ad is displayed must wait some time before ad will hide");
        return false;
    }
    // Ads that the game has blocked keep no other screen away.
    if (AreAllAdsBlocked()) KVLogger::Info("{QX} Now all ads are blocked, we must wait for unlock of ads");
    return true;
}

// The common gate of the leaderboard and achievement screens. True also means that gameCenter_ is
// set, which is why those callers use it without a test of their own.
bool AndroidQuorix::MakeWayForGameCenter() {
    if (!gameCenter_ || !IsShowingLeaderboardPossible()) return false;
    // The banner is hidden only after both checks have passed, so a refused request leaves it on
    // screen. Nothing here brings it back once the screen closes.
    HideBannerIfShowed();
    return true;
}

bool AndroidQuorix::IsSocialGamingSignedIn() {
    KVLogger::Info("Not implemented on Android");
    return true;
}

void AndroidQuorix::GameCenterLogIn() {
    if (gameCenter_) gameCenter_->LogIn();
}

void AndroidQuorix::GameCenterLogOut() {
    if (gameCenter_) gameCenter_->LogOut();
}

// False covers both a player who is signed out and a provider that was never created.
bool AndroidQuorix::GameCenterIsSignedIn() { return gameCenter_ && gameCenter_->IsSignedIn(); }

std::string AndroidQuorix::GetGameCenterPlayerName() {
    return gameCenter_ ? gameCenter_->GetGameCenterPlayerName() : "";
}

// A refused request is dropped, not queued: if an ad is on display, the game has to ask again
// after it has gone.
void AndroidQuorix::ShowLeaderboard(Text leaderboardId, LeaderboardTimeScope timeScope) {
    if (MakeWayForGameCenter()) gameCenter_->ShowLeaderboard(leaderboardId, timeScope);
}

void AndroidQuorix::ShowLeaderboards(LeaderboardTimeScope timeScope) {
    if (MakeWayForGameCenter()) gameCenter_->ShowLeaderboards(timeScope);
}

// Reports open no screen, so they skip MakeWayForGameCenter and go through even while an ad is
// shown.
void AndroidQuorix::ReportScore(int score, Text leaderboardId) {
    if (gameCenter_) gameCenter_->ReportScore(score, leaderboardId);
}

// The rank comes through the world-rank events wired in InitGameCenter, which end in
// OnGetWorldRankSucesfull or OnGetWorldRankFail.
void AndroidQuorix::GetWorldRank(Text leaderboard) {
    if (gameCenter_) gameCenter_->GetWorldRank(leaderboard);
}

void AndroidQuorix::GetLeaderboardBestScore(Text leaderboardId, LeaderboardTimeScope timeScope) {
    if (gameCenter_) gameCenter_->GetLeaderboardBestScore(leaderboardId, timeScope);
}

void AndroidQuorix::ShowAchievements() {
    if (MakeWayForGameCenter()) gameCenter_->ShowAchievements();
}

bool AndroidQuorix::IsAchievementReached(Text achievementId) {
    return gameCenter_ && gameCenter_->IsAchievementReached(achievementId);
}

void AndroidQuorix::ReportAchievement(Text achievementId, float percent) {
    if (gameCenter_) gameCenter_->ReportAchievement(achievementId, percent);
}

void AndroidQuorix::ReportAchievementStep(Text achievementId, int step) {
    // This is the same provider method name as for a percentage. Only the type of the second
    // argument tells them apart, int for a step and float for a percentage, so step has to stay an
    // int.
    if (gameCenter_) gameCenter_->ReportAchievement(achievementId, step);
}

void AndroidQuorix::ResetAchievements() {
    if (gameCenter_) gameCenter_->ResetAchievements();
}

void AndroidQuorix::CheckCloudSaves() {
    if (gameCenter_) gameCenter_->CheckCloudSaves();
}

// The player's choice comes back through the SelectCloud events, not from this call.
void AndroidQuorix::ShowSelectUI() {
    if (gameCenter_) gameCenter_->ShowSelectUI();
}

// The two overloads stay separate down to the provider: this one passes no cover at all, rather
// than an empty one.
void AndroidQuorix::SaveGame(Text fileName, const Bytes& data) {
    if (gameCenter_) gameCenter_->SaveGame(fileName, data);
}

void AndroidQuorix::SaveGame(Text fileName, const Bytes& data, const Bytes& cover) {
    if (gameCenter_) gameCenter_->SaveGame(fileName, data, cover);
}

void AndroidQuorix::LoadGameData(Text fileName) {
    if (gameCenter_) gameCenter_->LoadGameData(fileName);
}

// The result is reported through the DeleteCloud events; without a provider neither of them is
// raised.
void AndroidQuorix::DeleteGame(Text fileName) {
    if (gameCenter_) gameCenter_->DeleteSaveGame(fileName);
}

}  // namespace sdk
