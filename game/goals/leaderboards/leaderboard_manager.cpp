/*
 * Turns a difficulty into a leaderboard id and hands scores and screen requests to the Quorix SDK.
 * Reporting a score and opening a board build the id through the same two-argument
 * `CreateLeaderboardID`, so both reach the same leaderboard. Nothing is stored between calls
 * except the difficulty map, which can be changed from outside.
 */
#include "game/goals/leaderboards/leaderboard_manager.h"

#include "game/foundation/settings/game_settings.h"
#include "sdk/facade/quorix.h"

namespace game {

LeaderboardManager& LeaderboardManager::Instance() {
    static RunLocal<LeaderboardManager> instance;
    return *instance;
}

void LeaderboardManager::RegisterScore(GameMode, GameDifficulty difficulty, VehicleType carType, std::string_view,
                                       int score) {
    sdk::Quorix::ReportScore(score, CreateLeaderboardID(difficulty, carType));
}

std::string LeaderboardManager::CreateLeaderboardID(GameDifficulty difficulty, VehicleType) const {
    // For `Kids` the map gives `leaderboard_Kids`, and that name as text is the id. Renaming an
    // enumerator therefore changes the id under which scores are reported.
    return EnumName(difficultyLeaderboards.GetOr(difficulty, LeaderboardName::leaderboard_Normal));
}

std::string LeaderboardManager::CreateLeaderboardID(GameMode, GameDifficulty difficulty, VehicleType vehicleType,
                                                    std::string_view) const {
    return CreateLeaderboardID(difficulty, vehicleType);
}

// Reads the settings at the time of the call, so an id that a caller keeps goes stale when the
// difficulty changes.
std::string LeaderboardManager::GetCurrentLeaderboardID() const {
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    return CreateLeaderboardID(chosen.GetGameDifficulty(), chosen.GetVehicleType());
}

void LeaderboardManager::ShowLeaderboard() { sdk::Quorix::ShowLeaderboards(sdk::LeaderboardTimeScope::all); }

void LeaderboardManager::ShowLeaderboard(const std::string& leaderboardID) {
    // Returns here so that an empty id does not go on to the SDK's single-board call.
    if (leaderboardID.empty()) return ShowLeaderboard();
    sdk::Quorix::ShowLeaderboard(leaderboardID);
}

void LeaderboardManager::ShowLeaderboard(GameMode mode, GameDifficulty difficulty, VehicleType vehicleType,
                                         std::string_view levelName) {
    ShowLeaderboard(CreateLeaderboardID(mode, difficulty, vehicleType, levelName));
}

// Both arguments are ignored: the section is the same for every level and mode.
std::string LeaderboardManager::GetSectionName(std::string_view, GameMode) { return "Desert"; }

bool LeaderboardManager::IsLeaderboardsAvailable() {
    return sdk::Quorix::IsFunctionalityEnable(sdk::QXFunctionality::game_center);
}

void OpenCurrentLeaderbordsCommand::HandlePressed(Button&) {
    const LevelSettings& chosen = GameSettings::Instance().levelSettings;
    LeaderboardManager::Instance().ShowLeaderboard(chosen.GetGameMode(), chosen.GetGameDifficulty(),
                                                   chosen.GetVehicleType(), chosen.LevelName());
}

REGISTER_ENUM(LeaderboardName, leaderboard_Normal, leaderboard_Kids, leaderboard_Fun, leaderboard_Baby);
REGISTER(OpenLeaderbordsCommand, ButtonCommand) {}
REGISTER(OpenCurrentLeaderbordsCommand, ButtonCommand) {}

}  // namespace game
