/*
 * Makes shadowing a ghost car the goal of a level. A loaded ghost becomes the followed car, and
 * the bar's zones and the marker are set up for it. Each frame the distance to the player is
 * turned into bar progress; the indicator answers with bracket changes and the end of its timer,
 * which warn the player or fail the play. When the playback ends, the bracket at that moment
 * decides. `followedVehicle_` is the switch for all this: finish and restart clear it, and the
 * next loaded ghost sets it again.
 */
#include "game/goals/finish/follow_vehicle_finish.h"

#include "game/foundation/utils/util.h"
#include "game/rewind/ghosts/ghost_manager.h"
#include "game/rewind/ghosts/ghost_player.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_display_manager.h"
#include "game/traffic/radar/radar_object.h"
#include "game/ui/animation/world_markers.h"
#include "game/vehicles/vehicle.h"
#include "platform/core/text.h"

namespace game {
namespace {

void Tell(std::string_view message) {
    if (const Ref<MessageDisplayManager> display = MessageDisplayManager::Instance()) display->DisplayMessage(message);
}

void FailPlay(std::string_view message) {
    // Outside a started game neither the message nor the end animation is played, so a late event
    // from the bar or a timer has no effect.
    if (!GameManager::Instance()->IsGameStarted()) return;
    Tell(message);
    GameManager::Instance()->PlayEndGameAnimation(GameResult::Failed);
}

}  // namespace

void FollowVehicleFinish::OnCreate() {
    GameFinishMonitor::OnCreate();
    if (const Ref<GhostManager> ghosts = GhostManager::Instance()) {
        ghosts->GhostLoaded.Subscribe(this, &FollowVehicleFinish::HandleGhostLoaded);
    }
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.GameFinished.Subscribe(this, [this] { followedVehicle_ = nullptr; });
        session.GameRestart.Subscribe(this, [this] { followedVehicle_ = nullptr; });
    });
    if (const Ref<FollowIndicator> indicator = FollowIndicator::Instance()) {
        indicator->WarningDistanceChanged.Subscribe(this, &FollowVehicleFinish::HandleDistanceChanged);
        indicator->DistanceTimePassed.Subscribe(this, &FollowVehicleFinish::HandleDistanceTimePassed);
    }
}

void FollowVehicleFinish::HandleGhostLoaded() {
    // A level that records its ghost has nothing to follow.
    const Ref<GhostLevelElement> element = Find::First<GhostLevelElement>();
    if (!element || element->recordGhostData) return;
    isGameOver_ = false;
    const Ref<GhostPlayer> ghost = GhostManager::Instance()->ghostCar();
    if (!ghost) {
        Log::Warning("Ghost Car is NULL!");
        // The bar still gets its zones; without a followed car the set-up stops before the marker.
        return SetUpIndicator();
    }
    // A ghost object that already carries the radar component keeps it, so loading again does not
    // add a second one.
    MRObjectDetectedOnRadar& marker = ghost->Owner().GetOrAdd<MRObjectDetectedOnRadar>();
    marker.objectType = Radar3DObjectType::TARGET;
    marker.alwaysShowOnRadar = marker.updateRadarPosition = true;
    Follow(*ghost, ghost->PlaybackEnded);
}

void FollowVehicleFinish::ElementParametersSaving() {
    GameFinishMonitor::ElementParametersSaving();
    // The keys are shared with `ElementParametersLoaded`; renaming one means changing both.
    SetParameter("trafficGroupID", trafficGroupID);
    SetParameter("minDistance", minDistance);
    SetParameter("minDistanceWarning", minDistanceWarning);
    SetParameter("maxDistance", maxDistance);
    SetParameter("maxDistanceWarning", maxDistanceWarning);
    SetParameter("lostVisibilityTimer", lostVisibilityTimer);
    SetParameter("warningZoneTimer", warningZoneTimer);
    SetParameter("gameFinishType", gameFinishType);
}

void FollowVehicleFinish::ElementParametersLoaded() {
    GameFinishMonitor::ElementParametersLoaded();
    trafficGroupID = Parameter<int>("trafficGroupID");
    minDistance = Parameter<float>("minDistance");
    minDistanceWarning = Parameter<float>("minDistanceWarning");
    maxDistance = Parameter<float>("maxDistance");
    maxDistanceWarning = Parameter<float>("maxDistanceWarning");
    lostVisibilityTimer = Parameter<float>("lostVisibilityTimer");
    // Unlike the parameters above, these two may be missing from the saved data.
    TryGetParameter("warningZoneTimer", warningZoneTimer);
    TryGetParameter("gameFinishType", gameFinishType);
}

void FollowVehicleFinish::Follow(Component& driver, Event<>& playbackEnded) {
    isGameOver_ = false;
    followedVehicle_ = driver;
    // Following the same ghost again must not make the end of its playback count twice. The car is
    // stored before `SetUpIndicator`, which reads it for the marker.
    playbackEnded.SubscribeUnique(this, &FollowVehicleFinish::HandlePlaybackEnded);
    SetUpIndicator();
}

void FollowVehicleFinish::SetUpIndicator() {
    FollowIndicator& indicator = *FollowIndicator::Instance();
    At(indicator.barProgress->colorZones, 0).changeValue = ScaleAt(minDistanceWarning);
    At(indicator.barProgress->colorZones, 1).changeValue = ScaleAt(maxDistanceWarning);
    indicator.barProgress->InitColorZones();
    if (!followedVehicle_) return;
    const Component& driver = *followedVehicle_;
    if (const Ref<TranslatePosition> marker = indicator.carIndicator) {
        marker->worldTarget = driver.Owner();
        // Raises the marker by the car's full height in all the views: bounds 1.5 high put it 1.5
        // above the car's position.
        marker->targetOffset = marker->targetOffsetCabCam = marker->targetOffsetOutsideCam =
            Vector3::Up() * Util::CalculateObjectBounds(driver.Owner()).Size().y;
    }
}

bool FollowVehicleFinish::HasFollowStarted() const {
    if (!followedVehicle_ || !followedVehicle_->IsEnabled()) return false;
    const GameState state = GameManager::Instance()->GetGameState();
    // Waiting for the player counts as well, so the distance is already tracked and judged then.
    return state == GameState::Playing || state == GameState::WaitingForPlayer;
}

void FollowVehicleFinish::OnFrame() {
    // Without a followed car the base monitor's own frame work is skipped too. The car is tested
    // again after the base call, in `HasFollowStarted`, in case it was dropped meanwhile.
    if (!followedVehicle_) return;
    GameFinishMonitor::OnFrame();
    if (!HasFollowStarted()) return;
    FollowIndicator& indicator = *FollowIndicator::Instance();
    if (!indicator.IsShown()) indicator.ShowIndicator();
    const Vector3 player = GameManager::PlayerVehicle()->Owner().Position();
    currentDistance = Distance(player, followedVehicle_->Owner().Position());
    indicator.SetProgress(BarProgressAt(currentDistance));
}

void FollowVehicleFinish::HandleDistanceChanged(DistanceBracket bracket) {
    Log::Info("WARNING DISTANCE CHANGE {} distanceState = {}", ToText(HasFollowStarted()), EnumName(bracket));
    if (followedVehicle_) {
        Log::Info("{}:{}", EnumName(GameManager::Instance()->GetGameState()), ToText(followedVehicle_->IsEnabled()));
    }
    if (!HasFollowStarted()) return;
    if (bracket == DistanceBracket::JustRight) return FollowIndicator::Instance()->HideDistanceTimer();
    // One finish type loses on the spot; the other warns and grants time. With a
    // `warningZoneTimer` of 5, coming back after 3 seconds hides the timer, and the next departure
    // starts at 5 again.
    if (gameFinishType == GameFinishType::EndWhenOutOfBounds) return Lose(bracket);
    Tell(bracket == DistanceBracket::TooClose ? messageGettingTooClose : messageGettingTooFar);
    FollowIndicator::Instance()->ShowDistanceTimer(warningZoneTimer);
}

void FollowVehicleFinish::HandleDistanceTimePassed() {
    // Uses the bracket at the moment the time runs out, not the one that started the timer. Every
    // bracket but `TooFar` gives the second text.
    const bool tooFar = FollowIndicator::Instance()->GetDistance() == DistanceBracket::TooFar;
    FailPlay(tooFar ? "You got too far!" : "You got too close!");
}

void FollowVehicleFinish::HandlePlaybackEnded() {
    // A playback that ends after a finish or restart must not decide anything.
    if (!followedVehicle_) return;
    const DistanceBracket bracket = FollowIndicator::Instance()->GetDistance();
    // Time left on the warning timer gives no grace here: a player still out of bounds when the
    // ghost stops loses at once.
    if (bracket != DistanceBracket::JustRight) return Lose(bracket);
    isGameOver_ = true;
}

void FollowVehicleFinish::Lose(DistanceBracket bracket) {
    // Expects an out-of-bounds bracket: `JustRight` would be reported as too far, and both callers
    // rule it out first.
    FailPlay(bracket == DistanceBracket::TooClose ? messageGotTooClose : messageGotTooFar);
}

REGISTER_ENUM(GameFinishType, EndWhenOutOfBounds, WaitWhenOutOfBounds);

REGISTER(FollowVehicleFinish, GameFinishMonitor) {
    FIELDS(minDistance, minDistanceWarning, maxDistanceWarning, maxDistance, warningZoneTimer, gameFinishType);
    FIELDS(trafficGroupID, lostVisibilityTimer);
    FIELDS(messageGotTooClose, messageGotTooFar, messageGettingTooClose, messageGettingTooFar);
}

}  // namespace game
