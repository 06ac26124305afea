/*
 * Passes the game's sign-in, score, achievement and saved-game requests to the Google Play Games
 * service and turns many of its answers into events. A screen asked for while nobody is signed in
 * is put on a waiting list, a login is started, and the next successful one opens it. Opening such
 * a screen also arms a check that runs when the app resumes, since the player can sign out there.
 * Saved games are first opened by name and then written, read or deleted through the handle.
 * Callbacks hold a Ref and test it, because the provider may be gone when the answer comes.
 */
#include "sdk/social/android_game_center_provider.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/services/service.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_utils.h"
#include "sdk/foundation/tarvik/core.h"

namespace sdk {
namespace {

// Set to 1 by a successful sign-in and to 0 by a failed one or a sign-out, on the main thread in
// each case.
constexpr const char* kSignedInKey = "GPGS_ENABLED";
constexpr const char* kPickerTitle = "Select saved game";
constexpr int kPickerSize = 5;
/// The service's screens may have signed the player out by the time the app is back, which it says a moment later.
constexpr float kSignOutCheckDelay = 1.0f;
/// The progress that unlocks an achievement.
constexpr float kUnlocked = 100.0f;

/// `kind` is "leaderboard" or "achievement".
std::optional<std::string> LookUp(const std::string& tag, std::string_view kind) {
    // An empty value is taken as a missing tag. Callers treat the nullopt as a reason to stop, so
    // a tag without an id reaches the log but not the service.
    std::string id = Quorix::GetLocalParameter(tag);
    if (!id.empty()) return id;
    KVLogger::Info(
        fmt::format("Quorix dont have {}={} in file with local parameters, please add this tag to local "
                    "parameters file",
                    kind, tag));
    return std::nullopt;
}

}  // namespace

platform::IGameServices& AndroidGameCenterProvider::Services() { return Service<platform::IGameServices>::Get(); }

void AndroidGameCenterProvider::Initialize(Ref<Object> parent) {
    if (parent) Owner().SetParent(parent);
    // The setting is compared in upper case, so "true" and "True" work as well. The cast in the
    // lambda matters: toupper is undefined for a negative char.
    std::string useCloud = Quorix::GetParameter("QX_USE_CLOUD_SAVE");
    std::ranges::transform(useCloud, useCloud.begin(), [](unsigned char c) { return std::toupper(c); });
    // Only switches cloud saving on; with any other value the flag keeps what it held. This has to
    // come before Configure, which is given the flag.
    if (useCloud == "TRUE") *IsCloudSaveEnabled = true;
    KVLogger::Info(*IsCloudSaveEnabled
                       ? "[QX] [PGP] Start Initialization of Google Play Games Services with Cloud Save"
                       : "[QX] [PGP] Start Initialization of Google Play Games Services without Cloud Save");
    Services().Configure(*IsCloudSaveEnabled, KVLogger::DEBUG());
}

// ---- Signing in

void AndroidGameCenterProvider::LogIn() {
    KVLogger::Info("AndroidGameCenterProvider LogIn Android");
    Services().Authenticate([self = Ref<AndroidGameCenterProvider>(this)](bool success) {
        if (self) self->OnSignedIn(success);
    });
}

void AndroidGameCenterProvider::OnSignedIn(bool success) {
    KVLogger::Info(success ? "GPGS LogIN SUCCESS" : "GPGS LogIN FAILED");
    // The rest runs on the main thread, where the listeners are called. The Ref is tested again
    // there, as the provider can be destroyed between the answer and this step.
    tarvik::ThreadUtility::ExecuteOnMainThread([self = Ref<AndroidGameCenterProvider>(this), success] {
        if (!self) return;
        // Stored before the events go out, so a listener that reads the setting finds the new
        // state.
        StoredSettings::SetInt(kSignedInKey, success ? 1 : 0);
        if (success) {
            self->LoginInGCSuccessfullEvent.Raise();
            // Comes after the event, so listeners know of the sign-in before a service screen
            // covers the game. A failed sign-in leaves the waiting list as it is.
            self->ShowWaitingScreens();
        } else {
            self->LoginInGCFailEvent.Raise();
        }
    });
}

void AndroidGameCenterProvider::LogOut() {
    // With nobody signed in there is no sign-out event either.
    if (!IsSignedIn()) return;
    KVLogger::Info("AndroidGameCenterProvider LogOut Android");
    Services().SignOut();
    OnSignedOut();
}

// Shared by LogOut and by the check after a resume, so listeners hear of both kinds of sign-out
// through the same event.
void AndroidGameCenterProvider::OnSignedOut() {
    KVLogger::Info("PLAYER SIGNED OUT");
    tarvik::ThreadUtility::ExecuteOnMainThread([self = Ref<AndroidGameCenterProvider>(this)] {
        if (!self) return;
        StoredSettings::SetInt(kSignedInKey, 0);
        self->SignOutEvent.Raise();
    });
}

bool AndroidGameCenterProvider::IsSignedIn() {
    // Exists is asked first and short-circuits, so this can be called before the service is there
    // and then gives false.
    return Service<platform::IGameServices>::Exists() && Services().IsAuthenticated();
}

std::string AndroidGameCenterProvider::GetGameCenterPlayerName() { return Services().DisplayName(); }

// ---- Screens

void AndroidGameCenterProvider::OpenScreen() {
    // Call this before handing over to the service's screen: the flag has to stand by the time the
    // app resumes, or OnApplicationPause starts no check.
    FalseBackFromBackgroundEvent.Raise();
    shouldCheckIfUserIsLoggedIn = true;
}

void AndroidGameCenterProvider::WaitForSignIn(WaitingScreen screen) {
    // Each request waits for the next successful sign-in, however many fail before it.
    waitingScreens_.push_back(screen);
    LogIn();
}

void AndroidGameCenterProvider::ShowWaitingScreens() {
    // The list is emptied before the loop because a Show method that finds the player signed out
    // again adds itself back. Looping over waitingScreens_ itself would then walk a vector that
    // grows under it.
    const std::vector<WaitingScreen> screens = std::exchange(waitingScreens_, {});
    for (const WaitingScreen screen : screens) {
        switch (screen) {
            case WaitingScreen::Leaderboards: ShowLeaderboards(_tempTimeScope); break;
            case WaitingScreen::Leaderboard: ShowLeaderboard(_tempLeaderboardID, _tempTimeScope); break;
            case WaitingScreen::Achievements: ShowAchievements(); break;
        }
    }
}

void AndroidGameCenterProvider::ShowLeaderboards(LeaderboardTimeScope timeScope) {
    if (!IsSignedIn()) {
        KVLogger::Info("SHOWING LEADERBOARDS. PLAYER NOT LOGGED IN");
        // Kept for the second pass: after a successful sign-in ShowWaitingScreens calls this
        // method again with the stored scope.
        _tempTimeScope = timeScope;
        return WaitForSignIn(WaitingScreen::Leaderboards);
    }
    KVLogger::Info("SHOWING LEADERBOARDS. PLAYER LOGGED IN");
    OpenScreen();
    Services().ShowLeaderboards();
}

void AndroidGameCenterProvider::ShowLeaderboard(Text leaderboardID, LeaderboardTimeScope timeScope) {
    if (!IsSignedIn()) {
        KVLogger::Info("SHOWING LEADERBOARDS. PLAYER NOT LOGGED IN");
        // Keeps the game's tag, not the service's id; the tag is looked up on the second pass,
        // once the player is signed in.
        _tempLeaderboardID = leaderboardID;
        _tempTimeScope = timeScope;
        return WaitForSignIn(WaitingScreen::Leaderboard);
    }
    KVLogger::Info("SHOWING LEADERBOARDS. PLAYER LOGGED IN");
    // Looked up before OpenScreen, so an unknown tag raises no event and arms no check for a
    // screen that will not appear.
    const std::optional<std::string> id = TryGetLeaderboard(leaderboardID);
    if (!id) return;
    OpenScreen();
    Services().ShowLeaderboard(*id);
}

void AndroidGameCenterProvider::ShowAchievements() {
    if (!IsSignedIn()) {
        KVLogger::Info("SHOWING ACHIEVEMENTS. PLAYER NOT LOGGED IN");
        return WaitForSignIn(WaitingScreen::Achievements);
    }
    KVLogger::Info("SHOWING ACHIEVEMENTS. PLAYER LOGGED IN");
    OpenScreen();
    Services().ShowAchievements();
}

void AndroidGameCenterProvider::OnApplicationPause(bool paused) {
    // Only a resume that follows OpenScreen starts the check; other returns to the app pass
    // without one.
    if (!paused && shouldCheckIfUserIsLoggedIn) StartRoutine(CheckSignedInAfterResume());
}

Routine AndroidGameCenterProvider::CheckSignedInAfterResume() {
    co_await QXUtils::WaitForSecondsRealTime(kSignOutCheckDelay);
    // Asked once the delay is over. A player who is still signed in causes no event, and clearing
    // the flag afterwards ends the watch until the next OpenScreen.
    if (!IsSignedIn()) OnSignedOut();
    shouldCheckIfUserIsLoggedIn = false;
}

// ---- Scores and achievements

std::optional<std::string> AndroidGameCenterProvider::TryGetLeaderboard(Text tag) { return LookUp(tag, "leaderboard"); }
std::optional<std::string> AndroidGameCenterProvider::TryGetAchievement(Text tag) { return LookUp(tag, "achievement"); }

void AndroidGameCenterProvider::ReportScore(int score, Text leaderboardId) {
    // The answer is dropped, so no event or log line tells whether the score arrived.
    Services().ReportScore(score, Quorix::GetLocalParameter(leaderboardId), [](bool) {});
}

void AndroidGameCenterProvider::ReportAchievement(Text achevemenetId, float percent) {
    const std::optional<std::string> id = TryGetAchievement(achevemenetId);
    if (!id) return;
    KVLogger::Info(fmt::format("Try report achievement {} with percent={}", *id, percent));
    // Exactly 100 unlocks the achievement, and the comparison is exact because a float holds 100
    // without rounding. Other values go on as a number of steps with the fraction cut off: 45.7
    // gives 45, and 0.9 gives 0.
    if (percent == kUnlocked) {
        Services().ReportProgress(*id, kUnlocked, [](bool success) {
            KVLogger::Info(success ? "Succesfully reported achievement" : "Failed to report achievement");
        });
        return;
    }
    Services().Increment(*id, static_cast<int>(percent), [](bool success) {
        KVLogger::Info(success ? "Succesfully reported progress in achievement" : "Failed to report progress");
    });
}

// The argument's type picks the overload: 100 lands here and adds 100 steps, while 100.0f goes to
// the float version and unlocks.
void AndroidGameCenterProvider::ReportAchievement(Text achievementID, int step) {
    const std::optional<std::string> id = TryGetAchievement(achievementID);
    if (!id) return;
    KVLogger::Info(fmt::format("Try report achievement {} with step={}", *id, step));
    Services().Increment(*id, step, [](bool) {});
}

void AndroidGameCenterProvider::GetWorldRank(Text) { KVLogger::Info("AndroidGameCenterProvider GetWorldRank"); }

void AndroidGameCenterProvider::GetLeaderboardBestScore(Text, LeaderboardTimeScope) {
    KVLogger::Info("NOT IMPLEMENTED ON ANDROID: GetLeaderboardBestScore");
}

// Answers false whatever the player has reached, so the result says nothing about the achievement.
bool AndroidGameCenterProvider::IsAchievementReached(Text) {
    KVLogger::Info("AndroidGameCenterProvider IsAchievementReached");
    return false;
}

void AndroidGameCenterProvider::ResetAchievements() { KVLogger::Info("NOT IMPLEMENTED ON ANDROID: ResetAchievements"); }

// Raises two events for one answer: the first carries the score alone, the second adds the
// leaderboard's key, for listeners that follow several boards.
void AndroidGameCenterProvider::OnGetWorldRankSucesfull(Text score, Text leaderboard) {
    GetWorldRankSucesfullEvent.Raise(score);
    GetWorldRankWithLeaderboardKeyEvent.Raise(score, Quorix::GetLocalParameterKey(leaderboard));
}

void AndroidGameCenterProvider::OnGetBestRankSuccess(Text score, Text leaderboard) {
    GetBestRankSuccessEvent.Raise(score);
    GetBestRankWithLeaderboardEvent.Raise(score, Quorix::GetLocalParameterKey(leaderboard));
}

// ---- Saved games

void AndroidGameCenterProvider::CheckCloudSaves() {
    try {
        Services().FetchAllSavedGames(
            [self = Ref<AndroidGameCenterProvider>(this)](platform::SavedGameStatus status,
                                                          const std::vector<platform::SavedGame>& games) {
                if (!self) return;
                // Failure and cancelling share one event. An empty list is a success and is
                // reported with a count of 0.
                if (status != platform::SavedGameStatus::Success) {
                    KVLogger::Info("-----> OnSavedCallback FAILED OR CANCELED");
                    return self->CheckCloudFailEvent.Raise();
                }
                KVLogger::Info(fmt::format("-----> OnSavedCallback SUCCESS {}", games.size()));
                self->CheckCloudSuccessEvent.Raise(static_cast<int>(games.size()));
            });
    } catch (const std::exception& error) {
        // A request refused at once only leaves this line: there is no list to report either way.
        KVLogger::Info(fmt::format("CheckCloudSaves: ex.Message = {}", error.what()));
    }
}

void AndroidGameCenterProvider::ShowSelectUI() {
    // Raises the event directly instead of through OpenScreen, so coming back from the picker
    // starts no sign-in check.
    FalseBackFromBackgroundEvent.Raise();
    Services().ShowSelectUI(
        kPickerTitle, kPickerSize,
        [self = Ref<AndroidGameCenterProvider>(this)](const std::optional<platform::SavedGame>& chosen) {
            if (!self) return;
            // Closing the picker and a failure look the same here: both arrive without a game and
            // raise the fail event.
            if (!chosen) {
                KVLogger::Info("-----> SAVED GAME SELECTED FAILED OR CANCELED");
                return self->SelectCloudFailEvent.Raise();
            }
            KVLogger::Info("-----> SAVED GAME SELECTED SUCCESS");
            self->SelectCloudSuccessEvent.Raise(chosen->fileName);
        });
}

void AndroidGameCenterProvider::SaveGame(Text fileName, const Bytes& data) { SaveGame(fileName, data, std::nullopt); }

void AndroidGameCenterProvider::SaveGame(Text fileName, const Bytes& data, const Bytes& texture) {
    // The wrapping in std::optional picks the overload below. Passing `texture` as it is would
    // match this one again and recurse without end.
    SaveGame(fileName, data, std::optional(texture));
}

void AndroidGameCenterProvider::SaveGame(Text fileName, const Bytes& data, const std::optional<Bytes>& texture) {
    KVLogger::Info("-----> Call SaveGame");
    // Each request keeps its own data and cover, so a second save before the first has opened writes only its own.
    Services().Open(fileName, [self = Ref<AndroidGameCenterProvider>(this), data, cover = texture.value_or(Bytes{})](
                                  platform::SavedGameStatus status, const platform::SavedGame& game) {
        if (!self) return;
        if (status != platform::SavedGameStatus::Success) {
            KVLogger::Info("-----> SAVED GAME SELECTED FAILED");
            return self->SaveCloudFailEvent.Raise();
        }
        KVLogger::Info("-----> SAVED GAME OPENED SUCCESS");
        // The opened handle selects the overload that commits. Success is reported from there, so
        // an opened game alone does not count as saved.
        self->SaveGame(game, data, cover);
    });
}

void AndroidGameCenterProvider::SaveGame(const platform::SavedGame& savedGame, const Bytes& data,
                                         const Bytes& texture) {
    // Stamped when the game has been opened, not when the save was asked for, and in the device's
    // local time.
    const std::string description = "Saved game at " + Calendar::Now().Format("MM/dd/yyyy HH:mm:ss");
    // A save without a cover arrives here with empty texture bytes.
    Services().Commit(
        savedGame, description, texture, data,
        [self = Ref<AndroidGameCenterProvider>(this)](platform::SavedGameStatus status, const platform::SavedGame&) {
            if (!self) return;
            if (status != platform::SavedGameStatus::Success) {
                KVLogger::Info("-----> SAVED GAME WRITTEN FAILED");
                return self->SaveCloudFailEvent.Raise();
            }
            KVLogger::Info("-----> SAVED GAME WRITTEN SUCCESS");
            self->SaveCloudSuccessEvent.Raise();
        });
}

void AndroidGameCenterProvider::LoadGameData(Text fileName) {
    KVLogger::Info("-----> Call LoadGameData");
    // Loading takes two answers, one for opening and one for reading. Either can fail, and both
    // then raise LoadCloudFailEvent, so a listener hears one result for each load.
    Services().Open(fileName, [self = Ref<AndroidGameCenterProvider>(this)](platform::SavedGameStatus status,
                                                                            const platform::SavedGame& game) {
        if (!self) return;
        if (status != platform::SavedGameStatus::Success) {
            KVLogger::Info(fmt::format("-----> SAVED GAME SELECTED FAILED{}", platform::StatusName(status)));
            return self->LoadCloudFailEvent.Raise();
        }
        KVLogger::Info("-----> SAVED GAME OPENED SUCCESS");
        // The inner callback takes its own copy of the Ref, as the outer one may be gone by then,
        // and tests it again.
        Services().Read(game, [self](platform::SavedGameStatus readStatus, const Bytes& bytes) {
            if (!self) return;
            if (readStatus != platform::SavedGameStatus::Success) {
                self->LoadCloudFailEvent.Raise();
                return KVLogger::Info("read game error");
            }
            self->LoadCloudSuccessEvent.Raise(bytes);
        });
    });
}

TexturePtr AndroidGameCenterProvider::getScreenshot() {
    // Pixels are copied from (0, 0) without scaling, so a larger screen is cropped. The division
    // is between whole numbers: a screen 1920 wide gives 1920 / 1024 = 1 and a limit of 700 rows,
    // one 2048 wide gives 1400, which is then capped at 700.
    constexpr int kWidth = 1024, kHeight = 700;
    auto picture = std::make_shared<Texture>(kWidth, kHeight);
    const std::shared_ptr<Texture> screen = Graphics::Instance().CaptureScreen();
    // A failed capture gives the new picture without any copied pixels, so the caller does not get
    // null.
    if (!screen) return picture;
    // A screen narrower than the picture gives no rows at all.
    const int rows = std::min({Screen::Width() / kWidth * kHeight, kHeight, screen->Height()});
    // Bounded by the captured image too, so Pixel is not asked for a place outside it.
    const int columns = std::min(kWidth, screen->Width());
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) picture->SetPixel(x, y, screen->Pixel(x, y));
    }
    return picture;
}

void AndroidGameCenterProvider::DeleteSaveGame(Text fileName) {
    // Deleting needs the handle, so the game is opened first; failing to open and failing to
    // delete raise the same event.
    Services().Open(fileName, [self = Ref<AndroidGameCenterProvider>(this)](platform::SavedGameStatus status,
                                                                            const platform::SavedGame& game) {
        if (!self) return;
        if (status != platform::SavedGameStatus::Success) {
            KVLogger::Info("-----> DELETED GAME SELECTED FAILED");
            return self->DeleteCloudFailEvent.Raise();
        }
        KVLogger::Info("-----> DELETED GAME OPENED SUCCESS");
        Services().Delete(game, [self](platform::SavedGameStatus deleted) {
            if (!self) return;
            if (deleted == platform::SavedGameStatus::Success) return self->DeleteCloudSuccessEvent.Raise();
            self->DeleteCloudFailEvent.Raise();
        });
    });
}

REGISTER(AndroidGameCenterProvider, Component) {}

}  // namespace sdk
