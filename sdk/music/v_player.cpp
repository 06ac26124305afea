/*
 * Offers the app one radio made of two sources: the streaming service's controller and the maker's
 * own promotion songs. The provider builds both once and hands them to VPlayer, which subscribes
 * to their events and raises its own. Both sources share the handlers for started and resumed
 * songs, so the app hears of either in the same way. Buttons go to whichever source is in use, and
 * a running song count decides when a skip leads to a promotion song.
 */
#include "sdk/music/v_player.h"

#include <algorithm>

#include "platform/core/text.h"
#include "sdk/facade/quorix.h"
#include "sdk/music/sonvara_player.h"
#include "sdk/music/v_player_controller.h"
#include "sdk/music/v_player_crosspromo.h"

namespace sdk::music {
namespace {

RunLocal<bool> alreadyInitialized;

bool AvailableLocalization(std::string_view localizations) {
    // An entry must match exactly: with "US;GB" a device reporting "GB" gets the radio. An empty
    // list means no country, not all of them.
    return !localizations.empty() && std::ranges::count(Split(localizations, ';'), Quorix::GetDeviceLocalization()) > 0;
}

}  // namespace

void VPlayerProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    // The flag is exchanged last, so a call made without consent or during review does not use up
    // the single start.
    if (!consent_ || Quorix::IsInReview() || std::exchange(*alreadyInitialized, true)) return;
    Owner().SetParent(parent);
    isProviderEnable = true;
    if (ids.empty() || ids.front().empty() ||
        !AvailableLocalization(Quorix::GetParameter("Sonvara_AvailableLocalizations")))
        return;

    SonvaraPlayer& player = Object::Create("VPlayer", Owner()).Add<SonvaraPlayer>();
    player.sonvaraApplicationID = ids.front();
    player.SetGDPR(false, false, "");
    // Both components must exist by now, because subscribing dereferences them.
    VPlayer::Instance().Initialize(player.Controller(), Owner().Add<VPlayerCrosspromo>());
}

// The instance exists before any radio does. Until Initialize runs its controller is null, and the
// buttons return without doing anything.
VPlayer& VPlayer::Instance() {
    static RunLocal<VPlayer> instance;
    return *instance;
}

void VPlayer::Initialize(Ref<VPlayerController> controller, Ref<VPlayerCrosspromo> crosspromo) {
    controller_ = controller;
    crosspromo_ = crosspromo;
    // These are playlist titles, which CountSongs compares with the title of the current playlist.
    crosspromoAvailablePlaylists_ = Split(Quorix::GetParameter("SONVARA_CP_RADIOS"), ';');

    SetEvents();
}

void VPlayer::SetEvents() {
    VPlayerController& controller = *controller_;
    controller.controllerLoadingStartEvent.Subscribe(this, &VPlayer::LoadingStart);
    controller.controllerLoadingEndEvent.Subscribe(this, &VPlayer::LoadingEnd);
    controller.controllerAdStartedEvent.Subscribe(this, &VPlayer::AdStarted);
    controller.controllerAdFinishedEvent.Subscribe(this, &VPlayer::AdFinished);
    controller.controllerPlaybackStartedEvent.Subscribe(this, &VPlayer::PlaybackStarted);
    controller.controllerPlaybackStoppedEvent.Subscribe(this, &VPlayer::PlaybackStopped);
    controller.controllerErrorEvent.Subscribe(this, &VPlayer::errorHandler);
    controller.controllerPlaybackResumedEvent.Subscribe(this, &VPlayer::PlaybackResumed);
    controller.controllerCatalogueReadyEvent.Subscribe(this, &VPlayer::CatalogueReady);

    VPlayerCrosspromo& crosspromo = *crosspromo_;
    crosspromo.CpPlaybackStartedEvent.Subscribe(this, &VPlayer::PlaybackStarted);
    crosspromo.CpPlaybackResumedEvent.Subscribe(this, &VPlayer::PlaybackResumed);
    crosspromo.CpAdditionalSongInfoEvent.Subscribe(this, &VPlayer::AdditionalInfo);
    crosspromo.CpPlaybackEndedEvent.Subscribe(this, &VPlayer::CrosspromoEnded);
}

PlaylistPtr VPlayer::CurrentPlaylist() const { return controller_ ? controller_->CurrentPlaylist() : nullptr; }

void VPlayer::Play() {
    if (!controller_) return;
    // PauseCrosspromo is a toggle, so on a paused song it resumes.
    if (crosspromo_->Paused()) return crosspromo_->PauseCrosspromo();
    // A promotion song that plays gives way, so that two songs never sound at once.
    crosspromo_->StopCrosspromo();
    controller_->Play();
}

void VPlayer::Pause() {
    if (controller_) crosspromo_->Playing() ? crosspromo_->PauseCrosspromo() : controller_->Pause();
}

void VPlayer::Stop() {
    if (controller_) crosspromo_->Playing() ? crosspromo_->StopCrosspromo() : controller_->Stop();
}

void VPlayer::Next() {
    if (!controller_) return;
    // A promotion song that has not arrived, or an ad of the service, leaves the skip as usual: the radio never falls
    // silent.
    if (crosspromoNext_ && crosspromo_->NextSongReady() && !controller_->IsInAd()) {
        // The service is silenced before the promotion song starts. The controller keeps its
        // current playlist, which CountSongs still needs when that start is reported.
        controller_->Stop();
        crosspromo_->PlayCrosspromo();
    } else if (crosspromo_->Playing()) {
        crosspromo_->StopCrosspromo();
        controller_->Play();
    } else {
        controller_->Skip();
    }
}

void VPlayer::ChangePlaylist(PlaylistPtr playlist) {
    if (!controller_) return;
    // This also drops a paused promotion song, which the next Play would otherwise resume instead
    // of the new playlist.
    crosspromo_->StopCrosspromo();
    controller_->Play(std::move(playlist));
}

void VPlayer::CatalogueReady() {
    playlists_ = SonvaraPlayer::Instance()->GetCatalogueInstance().GetAllPlaylists();
    // Listeners can already read the new playlists here, but Available() still says false during
    // the first report.
    PlaylistReadyEvent.Raise();
    available_ = true;
}

// Only songs on promoting playlists move the count; elsewhere it keeps its value and no promotion
// is due. Promotion songs count too. With a frequency of 3, the third start makes one due; played
// by Next, it is counted as the fourth and clears the flag, and the sixth start sets it again.
void VPlayer::CountSongs(int change) {
    const bool promotes =
        CurrentPlaylist() && std::ranges::count(crosspromoAvailablePlaylists_, CurrentPlaylist()->title) > 0;
    if (promotes) songCounter_ += change;
    crosspromoNext_ = promotes && crosspromo_->CheckCrosspromo(songCounter_);
}

void VPlayer::PlaybackStarted(const std::string& songName, const std::string& artistName) {
    PlaybackStartedEvent.Raise(songName, artistName);
    currentSongName_ = songName;
    currentArtistName_ = artistName;
    // The last song's extras go now; a promotion song's own follow in a separate event after its
    // start.
    currentAdditionalLinks_.clear();
    currentBannerTex_ = nullptr;
    CountSongs(1);
}

void VPlayer::PlaybackResumed() {
    // A resumed song of the service has just been counted as started again.
    CountSongs(-1);
    PlaybackResumedEvent.Raise(currentSongName_, currentArtistName_);
    // Only a promotion song can still have a banner here, since a resumed service song was first
    // reported as started, which cleared it.
    if (currentBannerTex_) AdditionalInfo(currentAdditionalLinks_, currentBannerTex_);
}

void VPlayer::AdditionalInfo(StringMap additionalLinks, TexturePtr bannerTex) {
    // Listeners are told before the values are moved into the members.
    AdditionalInfoEvent.Raise(additionalLinks, bannerTex);
    currentAdditionalLinks_ = std::move(additionalLinks);
    currentBannerTex_ = std::move(bannerTex);
}

REGISTER(VPlayerProvider, Component) {}

}  // namespace sdk::music
