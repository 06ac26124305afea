#pragma once

#include "sdk/ads/provider_contracts.h"
#include "sdk/music/v_catalogue.h"

namespace sdk::music {

class VPlayerController;
class VPlayerCrosspromo;

/// The radio, as an app that shows one sees it. Where there is no radio, it stays unavailable and does nothing.
class VPlayer : public Referable {
public:
    static VPlayer& Instance();

    Event<> PlaylistReadyEvent;
    Event<> LoadingStartEvent;
    Event<> LoadingEndEvent;
    Event<> AdStartedEvent;
    Event<> AdFinishedEvent;
    Event<const std::string& /*song*/, const std::string& /*artist*/> PlaybackStartedEvent;
    Event<const std::string& /*song*/, const std::string& /*artist*/> PlaybackResumedEvent;
    Event<> PlaybackStoppedEvent;
    /// Follows the start of one of the maker's own songs.
    Event<const StringMap& /*links*/, TexturePtr /*banner*/> AdditionalInfoEvent;
    Event<const std::string&> ErrorEvent;

    /// The provider calls it, once.
    void Initialize(Ref<VPlayerController> controller, Ref<VPlayerCrosspromo> crosspromo);

    /// True once the first playlists have been reported.
    bool Available() const { return available_; }
    const std::vector<PlaylistPtr>& Playlists() const { return playlists_; }
    PlaylistPtr CurrentPlaylist() const;

    void Play();
    void Pause();
    /// Skips; on the radios that promote, to one of the maker's songs when one is due.
    void Next();
    void Stop();
    void ChangePlaylist(PlaylistPtr playlist);

private:
    /// Listens to the controller and to the maker's songs.
    void SetEvents();

    void LoadingStart() { LoadingStartEvent.Raise(); }
    void LoadingEnd() { LoadingEndEvent.Raise(); }
    void AdStarted() { AdStartedEvent.Raise(); }
    void AdFinished() { AdFinishedEvent.Raise(); }
    void PlaybackStopped() { PlaybackStoppedEvent.Raise(); }
    void errorHandler(const std::string& s) { ErrorEvent.Raise(s); }
    void CatalogueReady();
    void PlaybackStarted(const std::string& songName, const std::string& artistName);
    void PlaybackResumed();
    void AdditionalInfo(StringMap additionalLinks, TexturePtr bannerTex);
    /// One of the maker's songs has ended: the radio goes on.
    void CrosspromoEnded() { Play(); }
    void CountSongs(int change);

    Ref<VPlayerController> controller_;
    Ref<VPlayerCrosspromo> crosspromo_;
    StringList crosspromoAvailablePlaylists_;

    std::vector<PlaylistPtr> playlists_;
    bool available_ = false;
    std::string currentSongName_, currentArtistName_;
    StringMap currentAdditionalLinks_;
    TexturePtr currentBannerTex_;
    int songCounter_ = 0;
    bool crosspromoNext_ = false;
};

/// Starts the radio, if the user has consented, the build is not in review and the country is one of the radio's.
class VPlayerProvider : public Component, public IProvider, public IConsent {
public:
    VPlayerProvider() { isProviderEnable = false; }

    /// The first id is the service's application id.
    void Initialize(Ref<Object> parent, const StringList& ids) override;
    void SetConsent(bool hasConsent) override { consent_ = hasConsent; }
    /// A later change does not reach a radio that has started.
    void ChangeConsent(bool) override {}

private:
    bool consent_ = false;
};

}  // namespace sdk::music
