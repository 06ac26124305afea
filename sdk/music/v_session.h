#pragma once

#include <functional>

#include "sdk/music/v_catalogue.h"

namespace sdk::music {

/// The radio's login with the music service: one request brings the catalogue and the settings, and where consent
/// law applies a second one brings the consent string.
class VSession {
public:
    /// Hears whether a login brought a catalogue.
    using ReadyCallback = std::function<void(bool)>;

    VSession(VCatalogue& catalogue, ReadyCallback onReady) : m_catalogue(catalogue), m_onReady(std::move(onReady)) {}

    /// Does nothing while the last request is still under way.
    void GetCatalogueAndSettings();
    bool IsLoginPending() const { return loginPending_; }
    /// Takes the stored string when there is one; asks the service only while consent law is in effect.
    void GetConsentString();

    static std::string GetConsentFromStoredSettings();
    static void SaveConsentToStoredSettings(const std::string& consent);

private:
    void ProcessCatalogueAndSettings(const std::string& response);
    void ProcessConsentString(const std::string& response);
    static void SetConsentString(std::string consent);

    VCatalogue& m_catalogue;
    ReadyCallback m_onReady;
    bool loginPending_ = false;
};

}  // namespace sdk::music
