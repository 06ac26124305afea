#pragma once

#include "sdk/music/v_ad_manager.h"
#include "sdk/music/v_catalogue.h"
#include "sdk/music/v_session.h"

namespace sdk::music {

class VPlayerController;

/// The root of the radio: holds its session with the music service, and brings the other parts up.
class SonvaraPlayer : public Component {
public:
    /// The first one made; absent when there is no radio.
    static Ref<SonvaraPlayer> Instance();

    std::string sonvaraApplicationID;  ///< Issued by the service. Set it before `SetGDPR`.
    VSettings settings;
    bool GDPRConsentStringProvided = false;  ///< The app gave a consent string of its own.

    /// Starts the radio. Where consent law is in effect and no string is given, the service is asked for one.
    void SetGDPR(bool isEU, bool explicitConsent, std::string consentString);
    /// Asks for the catalogue and the settings, unless that is under way.
    void RetryLogin() { m_session.GetCatalogueAndSettings(); }
    /// Absent before `SetGDPR`.
    Ref<VPlayerController> Controller() const { return controller_; }
    const VCatalogue& GetCatalogueInstance() const { return m_catalogue; }
    VAdManager& GetAdManager() { return m_adManager; }

    /// Takes the settings of a catalogue reply. The ad networks follow, after the geolocation when there is one.
    void CreateSettings(const Json& reply);

private:
    void OnCreate() override;
    void IdentifyListener();
    void OnSessionReady(bool isReady);
    void GeoLocationCallback(const std::string& response);
    void CreateAdNetworks();

    VCatalogue m_catalogue;
    VAdManager m_adManager;
    VSession m_session{m_catalogue, [this](bool isReady) { OnSessionReady(isReady); }};
    Ref<VPlayerController> controller_;
};

}  // namespace sdk::music
