#pragma once

#include "sdk/music/v_ad_manager.h"
#include "sdk/music/v_catalogue.h"

namespace sdk::music {

class VPlayerController;

/// The root of the radio: holds its session with the music service, and brings the other parts up.
class SonvaraPlayer : public Component {
public:
    /// The first one made; absent when there is no radio.
    static Ref<SonvaraPlayer> Instance();

    std::string sonvaraApplicationID;  ///< Issued by the service. Set it before `SetGDPR`.
    VSettings settings;
    VCatalogue catalogue;
    VAdManager adManager;

    /// Starts the radio. Where consent law is in effect and no string is given, the service is asked for one.
    void SetGDPR(bool isEU, bool explicitConsent, std::string consentString);
    /// Asks for the catalogue and the settings, unless that is under way.
    void RetryLogin();

    /// Absent before `SetGDPR`.
    Ref<VPlayerController> Controller() const { return controller_; }

private:
    void OnCreate() override;
    void IdentifyListener();
    Routine GetCatalogueAndSettings();
    Routine GetConsentString();
    void CreateSettings(const Json& appSettings, const Json& token);
    void GeoLocationCallback(const std::string& response);

    Ref<VPlayerController> controller_;
    RoutineHandle login_;
};

}  // namespace sdk::music
