// The game services: one account on the phone, leaderboards and achievements on plain screens, and saved games with
// their modification times.

#include "platform/desktop/phone/game_services.h"

#include <fmt/format.h>

#include "platform/desktop/phone/phone.h"
#include "platform/scene/time.h"
#include "platform/services/service.h"

namespace platform::desktop {
namespace {

// Keeps scores, achievement progress and saved games in memory, and answers the game as an online
// service would. A request is recorded in the call log, checked against the sign-in state and
// applied at once, while its callback is posted to run after a short delay. Saved-game requests
// share one access check, and reading, committing or deleting also needs a handle that Open has
// marked as open. Screens are cards on the phone, and their buttons can sign the player out or
// choose a saved game.
constexpr const char* kService = "Game services";
/// The answers of the service take a moment, as a network's would.
constexpr float kAnswerDelay = 0.2f;

// Holds the one object that both the game, through the service interface, and the tests, through
// Instance(), work on.
RunLocal<std::shared_ptr<SimulatedGameServices>> instance;

/// What the service's console calls this game's leaderboards, by their ids: a screen is titled by the name, as the
/// phone's would be, and a leaderboard of any other id by its id.
const std::map<std::string, std::string, std::less<>> kLeaderboardNames = {{"CgkI_normal", "Total score: NORMAL"},
                                                                           {"CgkI_kids", "Total score: KIDS"},
                                                                           {"CgkI_fun", "Total score: FUN"},
                                                                           {"CgkI_baby", "Total score: BABY"}};

std::string LeaderboardName(const std::string& leaderboardId) {
    const auto found = kLeaderboardNames.find(leaderboardId);
    return found != kLeaderboardNames.end() ? found->second : leaderboardId;
}

}  // namespace

SimulatedGameServices& SimulatedGameServices::Instance() {
    if (!*instance) *instance = std::make_shared<SimulatedGameServices>();
    return **instance;
}

// Empty when no score was ever accepted for this id, which keeps a best score of 0 distinct from
// none.
std::optional<int64_t> SimulatedGameServices::BestScore(const std::string& leaderboardId) const {
    const auto found = scores_.find(leaderboardId);
    return found == scores_.end() ? std::nullopt : std::optional(found->second);
}

// An unknown id counts as 0, which lets ReportProgress and Increment build on the result without
// first checking for an entry.
double SimulatedGameServices::Progress(const std::string& achievementId) const {
    const auto found = progress_.find(achievementId);
    return found == progress_.end() ? 0 : found->second;
}

// Returns a copy. Empty means that nothing was committed under the name; a game committed with no
// bytes gives an empty vector instead.
std::optional<std::vector<uint8_t>> SimulatedGameServices::SavedData(const std::string& fileName) const {
    const auto found = games_.find(fileName);
    return found == games_.end() ? std::nullopt : std::optional(found->second.data);
}

const std::vector<uint8_t>& SimulatedGameServices::Cover(const std::string& fileName) const {
    // Gives the function something lasting to refer to when the name is unknown, since it returns
    // a reference. For a known name the reference points into the stored game and ends with its
    // deletion.
    static const std::vector<uint8_t> none;
    const auto found = games_.find(fileName);
    return found == games_.end() ? none : found->second.cover;
}

void SimulatedGameServices::Configure(bool savedGames, bool debugLog) {
    Phone::Instance().Record(kService, "Configure", {savedGames ? "True" : "False", debugLog ? "True" : "False"});
    savedGames_ = savedGames;
}

void SimulatedGameServices::Authenticate(Done done) {
    Phone& phone = Phone::Instance();
    phone.Record(kService, "Authenticate");
    phone.Post(
        [this, done] {
            // The account name is read when the answer falls due, not when the call is made, so a
            // change to it within the delay still decides the result. Until then the sign-in state
            // stays as it was.
            signedIn_ = !accountName.empty();
            done(signedIn_);
        },
        kAnswerDelay);
}

void SimulatedGameServices::SignOut() {
    Phone::Instance().Record(kService, "SignOut");
    // Only the flag changes. Scores, progress and saved games stay and are there again after the
    // next sign-in.
    signedIn_ = false;
}

void SimulatedGameServices::ReportScore(int64_t score, const std::string& leaderboardId, Done done) {
    Phone& phone = Phone::Instance();
    phone.Record(kService, "ReportScore", {std::to_string(score), leaderboardId});
    // Settled at the time of the call: signing out before the delayed answer arrives neither
    // undoes the score nor changes what the callback hears.
    const bool accepted = signedIn_ && !leaderboardId.empty();
    if (accepted) {
        auto [best, isNew] = scores_.try_emplace(leaderboardId, score);
        // A repeated score can only raise the best one: with 500 stored, 300 leaves 500 and 700
        // replaces it. The first score goes in as it is, even if negative.
        if (!isNew) best->second = std::max(best->second, score);
    }
    phone.Post([done, accepted] { done(accepted); }, kAnswerDelay);
}

void SimulatedGameServices::ShowScreen(std::string title, std::string text) {
    Phone::Instance().Show({.source = kService,
                            .style = CardStyle::FullScreen,
                            .title = std::move(title),
                            .text = std::move(text),
                            .buttons = {kBackToGame, "Sign out"},
                            .answered = [this](const CardAnswer& answer) {
                                // Button 1 is "Sign out", by its place in the list above, so the
                                // two must stay in step. The game gets no callback and finds out
                                // by asking IsAuthenticated(). Any other answer leaves the player
                                // signed in.
                                if (answer.button == 1) signedIn_ = false;
                            }});
}

void SimulatedGameServices::ShowLeaderboards() {
    Phone::Instance().Record(kService, "ShowLeaderboards");
    std::string text;
    // The map is ordered by id, so the boards appear in id order, not by name. Each has a single
    // line ranked 1, as the phone's account is the only player.
    for (const auto& [id, score] : scores_)
        text += fmt::format("{}\n1. {}: {}\n", LeaderboardName(id), accountName, score);
    ShowScreen("Leaderboards", text.empty() ? "No scores yet" : text);
}

void SimulatedGameServices::ShowLeaderboard(const std::string& leaderboardId) {
    Phone::Instance().Record(kService, "ShowLeaderboard", {leaderboardId});
    const std::optional<int64_t> best = BestScore(leaderboardId);
    ShowScreen(LeaderboardName(leaderboardId), best ? fmt::format("1. {}: {}", accountName, *best) : "No scores yet");
}

void SimulatedGameServices::ShowAchievements() {
    Phone::Instance().Record(kService, "ShowAchievements");
    std::string text;
    for (const auto& [id, percent] : progress_) {
        // Both ways of reporting share one number, so anything below 100 is worded as steps, even
        // if it came in as a percentage.
        text += percent >= 100 ? fmt::format("{}: unlocked\n", id) : fmt::format("{}: {} steps\n", id, percent);
    }
    ShowScreen("Achievements", text.empty() ? "No achievements yet" : text);
}

void SimulatedGameServices::ReportProgress(const std::string& achievementId, double percent, Done done) {
    Phone& phone = Phone::Instance();
    phone.Record(kService, "ReportProgress", {achievementId, fmt::format("{}", percent)});
    const bool accepted = signedIn_ && !achievementId.empty();
    // Progress never falls and stays within 0 to 100: with 60 stored, 40 leaves 60 and 150 gives
    // 100. A negative first report is stored as 0.
    if (accepted) progress_[achievementId] = std::max(Progress(achievementId), std::min(percent, 100.0));
    phone.Post([done, accepted] { done(accepted); }, kAnswerDelay);
}

void SimulatedGameServices::Increment(const std::string& achievementId, int steps, Done done) {
    Phone& phone = Phone::Instance();
    phone.Record(kService, "Increment", {achievementId, std::to_string(steps)});
    const bool accepted = signedIn_ && !achievementId.empty() && steps >= 0;
    // Steps add to what is stored and stop at 100, which ShowAchievements shows as unlocked: 95
    // plus 10 gives 100. Negative steps were refused above, so this can't lower the progress.
    if (accepted) progress_[achievementId] = std::min(Progress(achievementId) + steps, 100.0);
    phone.Post([done, accepted] { done(accepted); }, kAnswerDelay);
}

// ---- Saved games

SavedGameStatus SimulatedGameServices::SavedGameAccess() const {
    // The order decides which status wins: a scripted failure hides the rest, and a signed-out
    // player gets AuthenticationError even if saved games were never switched on by Configure.
    if (savedGameFailure) return *savedGameFailure;
    if (!signedIn_) return SavedGameStatus::AuthenticationError;
    return savedGames_ ? SavedGameStatus::Success : SavedGameStatus::BadInputError;
}

void SimulatedGameServices::FetchAllSavedGames(std::function<void(SavedGameStatus, std::vector<SavedGame>)> done) {
    Phone::Instance().Record(kService, "FetchAllSavedGames");
    const SavedGameStatus status = SavedGameAccess();
    std::vector<SavedGame> list;
    if (status == SavedGameStatus::Success) {
        for (const auto& [name, game] : games_) list.push_back(game.info);
    }
    // The list is captured by value, so the callback gets the games as they were at the call,
    // whatever is committed or deleted during the delay.
    Phone::Instance().Post([done, status, list] { done(status, list); }, kAnswerDelay);
}

void SimulatedGameServices::Open(const std::string& fileName, std::function<void(SavedGameStatus, SavedGame)> done) {
    Phone::Instance().Record(kService, "Open", {fileName});
    SavedGameStatus status = SavedGameAccess();
    // Comes after the access check and so overrides it: an empty name gives BadInputError even
    // when the player is signed out.
    if (fileName.empty()) status = SavedGameStatus::BadInputError;
    SavedGame game{.fileName = fileName};
    if (status == SavedGameStatus::Success) {
        const auto found = games_.find(fileName);
        // An unknown name also succeeds, with a handle that carries just the name. Nothing is
        // stored until Commit, so FetchAllSavedGames doesn't list it yet.
        if (found != games_.end()) game = found->second.info;
        game.isOpen = true;
    }
    Phone::Instance().Post([done, status, game] { done(status, game); }, kAnswerDelay);
}

void SimulatedGameServices::Read(const SavedGame& game,
                                 std::function<void(SavedGameStatus, std::vector<uint8_t>)> done) {
    Phone::Instance().Record(kService, "Read", {game.fileName});
    // The open mark travels in the caller's handle, not in the stored game, so the handle must be
    // the one that Open answered with.
    SavedGameStatus status = game.isOpen ? SavedGameAccess() : SavedGameStatus::BadInputError;
    std::vector<uint8_t> data;
    // A game that was opened but never committed reads as Success with no bytes.
    if (status == SavedGameStatus::Success) data = SavedData(game.fileName).value_or(std::vector<uint8_t>{});
    Phone::Instance().Post([done, status, data] { done(status, data); }, kAnswerDelay);
}

void SimulatedGameServices::Commit(const SavedGame& game, const std::string& description,
                                   const std::vector<uint8_t>& cover, const std::vector<uint8_t>& data,
                                   std::function<void(SavedGameStatus, SavedGame)> done) {
    Phone::Instance().Record(kService, "Commit", {game.fileName, description, std::to_string(data.size())});
    const SavedGameStatus status = game.isOpen ? SavedGameAccess() : SavedGameStatus::BadInputError;
    SavedGame written = game;
    if (status == SavedGameStatus::Success) {
        // Creates the entry on the first commit and otherwise reuses it, which is what lets an
        // earlier cover survive.
        StoredGame& stored = games_[game.fileName];
        stored.info = {.fileName = game.fileName,
                       .description = description,
                       .lastModifiedMs = Calendar::UtcNow().UnixMilliseconds()};
        stored.data = data;
        // An empty cover means "keep the old one", while the data and description are replaced
        // each time.
        if (!cover.empty()) stored.cover = cover;
        written = stored.info;
    }
    // A commit closes the handle, whether or not it succeeded, so the game must call Open again
    // before the next Read, Commit or Delete.
    written.isOpen = false;
    Phone::Instance().Post([done, status, written] { done(status, written); }, kAnswerDelay);
}

void SimulatedGameServices::Delete(const SavedGame& game, std::function<void(SavedGameStatus)> done) {
    Phone::Instance().Record(kService, "Delete", {game.fileName});
    SavedGameStatus status = game.isOpen ? SavedGameAccess() : SavedGameStatus::BadInputError;
    // Applies only to a request that would otherwise succeed, so access errors keep their own
    // status. The game then stays stored.
    if (status == SavedGameStatus::Success && deleteFails) status = SavedGameStatus::InternalError;
    // Erasing a name that was opened but never committed does nothing, and the answer is still
    // Success.
    if (status == SavedGameStatus::Success) games_.erase(game.fileName);
    Phone::Instance().Post([done, status] { done(status); }, kAnswerDelay);
}

void SimulatedGameServices::ShowSelectUI(const std::string& title, int maxShown,
                                         std::function<void(std::optional<SavedGame>)> done) {
    Phone& phone = Phone::Instance();
    phone.Record(kService, "ShowSelectUI", {title, std::to_string(maxShown)});
    std::vector<std::string> buttons;
    std::vector<SavedGame> shown;
    if (SavedGameAccess() == SavedGameStatus::Success) {
        for (const auto& [name, game] : games_) {
            // Checked before adding, so a limit of 0 or less shows no games at all, just the
            // button back.
            if (static_cast<int>(shown.size()) >= maxShown) break;
            shown.push_back(game.info);
            buttons.push_back(name);
        }
    }
    // Must come after the games: button i then matches shown[i], and this one falls just past the
    // end.
    buttons.push_back(kBackToGame);
    phone.Show({.source = kService,
                .style = CardStyle::FullScreen,
                .title = title,
                .text = shown.empty() ? "No saved games" : "",
                .buttons = buttons,
                .answered = [done, shown](const CardAnswer& answer) {
                    // With two games, buttons 0 and 1 choose one and button 2 goes back, which
                    // gives an empty answer, as does any negative button number.
                    const bool chosen = answer.button >= 0 && answer.button < static_cast<int>(shown.size());
                    done(chosen ? std::optional(shown[answer.button]) : std::nullopt);
                }});
}

namespace {

const StandIn kGameServices("game services", [](Phone&) {
    *instance = std::make_shared<SimulatedGameServices>();
    // Provides the same object that Instance() returns, so what a test scripts is what the game
    // meets. The assignment above replaces an object made earlier, together with its state.
    Service<IGameServices>::Provide(*instance);
});

}  // namespace
}  // namespace platform::desktop
