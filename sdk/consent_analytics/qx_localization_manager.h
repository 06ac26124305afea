#pragma once

#include <span>

#include "platform/engine.h"

namespace sdk {

/// Decides whether the user is in the EU: by the mobile network where that is known, else by a look-up of the IP
/// address, else by the device's region.
class QXLocalizationManager : public Component {
public:
    /// The IP country when the look-up gave none.
    static constexpr std::string_view unknown = "Unknown";
    /// The country codes that count as the EU, both EL and GR, both UK and GB among them. Case matters.
    static std::span<const std::string_view> EuCountries();

    /// Raised whenever a look-up ends, also a repeated one.
    static inline StaticEvent<> LocalizationManagerReadyEvent;

    /// Made on first use, unless the platform manager has made it.
    static QXLocalizationManager& Instance();
    void Initialize();

    static const std::string& MccCode() { return Instance().mccCode_; }
    /// Empty until a look-up has ended; the device's region after one that timed out.
    static const std::string& CountryByIp() { return Instance().countryByIp_; }
    static const std::string& DeviceRegion() { return Instance().deviceRegion_; }
    /// False until it is known.
    static bool IsInEu() { return Instance().isInEU_; }
    static bool IsReady() { return Instance().isReady_; }
    static bool IsReadyForConsent() { return Instance().isReady_ || Instance().NetworkDecides(); }

private:
    bool NetworkDecides() const;
    bool Decide() const;
    Routine LookUpCountry();
    void FinishLookUp(std::string country);

    std::string mccCode_, countryByIp_, deviceRegion_;
    bool isInEU_ = false;
    bool isReady_ = false;
};

}  // namespace sdk
