#pragma once

#include <bitset>

#include "sdk/consent_analytics/consent_windows.h"

namespace platform {
struct XmlElement;
}

namespace sdk {

/// The kinds of processing that need consent. `multi` is none of them: it names the form that asks for all.
enum class ConsentType { analytics, iaps, multiplayer, advertisements, multi = 100 };

/// The SDK's privacy gate: asks a user in the EU for consent, and tells the rest of the SDK what it may do. Outside the
/// EU every answer is yes. That is also so until the region is known, so wait for `ConsentsReady` first.
class ConsentManager : public Component {
public:
    /// A user's answer for each `ConsentType` number.
    using Agreements = OrderedMap<int, bool>;

    /// Raised whenever there is an answer, so also after each change.
    Event<> ConsentsReadyEvent;
    Event<bool> ConsentForMultiplayerEvent;
    /// For an app that draws its own form, and answers with `SendReply`.
    Event<const XmlElement& /*form*/, bool /*privacyPolicy*/, const std::vector<int>& /*kinds*/> consentXMLReadyEvent;

    /// Absent before `Initialize`.
    static Ref<ConsentManager> Instance();
    /// The receiver of the windows' messages.
    static Ref<QXConsentManager> GetConsentManager();

    void Initialize(Ref<Object> parent);
    /// Starts asking, once the server has been tried and the region is known. An empty argument changes nothing.
    /// The country list (codes joined by ";") is kept for the app to read; region detection decides who is in the EU.
    void ConsentStart(std::string newEndpoint, std::string newTimeout, std::string newEUCountries, std::string styles);
    const std::vector<std::string>& EuCountries() const { return euCountries_; }
    /// From now on every answer is yes. Raises nothing.
    void TurnConsentOff();

    bool ConsentsReady() const { return consentReady_ || IsKnownToBeOutsideEu(); }
    bool ConsentsStart() const { return consentStart_ || IsKnownToBeOutsideEu(); }
    bool IsUE() const;
    bool HasConsent(ConsentType kind) const;
    bool IsConsentRequired(ConsentType kind) const;
    bool HasAdvertisingConsent() const { return HasConsent(ConsentType::advertisements); }
    bool HasAnalyticsConsent() const { return HasConsent(ConsentType::analytics); }
    /// Whether the device's advertising id may leave the app: with the analytics consent, and only while the phone's
    /// limit-ad-tracking setting is off.
    bool MayShareAdvertisingId() const;
    /// The user's choices as they stand.
    OrderedMap<ConsentType, bool> GetConsents() const;
    /// An anonymous id that differs for each seed.
    std::string GetUserConsentId(int seed) const;

    /// Opens the window for all kinds, or for one. Where none is needed, the answer is ready at the end of the frame.
    void ShowConsent(bool changeConsents);
    void ShowConsent(ConsentType kind);
    void SendReply(Agreements agreements) { StartRoutine(SaveReply(std::move(agreements))); }

    // The answers, which come from the consent server and the consent window.
    /// Reads the required and the given kinds of the server's answer; true when it asks for the form instead.
    bool ReadRequirementsAnswer(const std::string& text);
    /// Reads the kinds that the user gave in the window.
    void ReadChoice(const std::string& choice);
    /// Pairs the custom form's ids with its kinds, in the document's order. A kind that is no number is a fault.
    static OrderedMap<std::string, int> ReadFormIds(const XmlElement& form);

private:
    /// The server counts the kinds from 0 to 4, one more than there are.
    static constexpr int kKindCount = 5;
    using Kinds = std::bitset<kKindCount>;

    bool IsKnownToBeOutsideEu() const;
    bool MustAsk() const { return consentOn_ && IsUE(); }
    void HandleRegionReady();
    Routine StartWhenPossible(std::string newEndpoint, std::string newTimeout, std::string newEUCountries,
                              std::string styles);
    void SetStyles(std::string styles) { styles_ = styles.empty() ? "styles" : std::move(styles); }
    void ShowForm(ConsentType kind);

    void ReadRequirements(const std::string& text);
    void ReadKinds(const Json& object, std::string_view givenKey);
    void OnUserChoosedConsent(const std::string& choice);
    void OnNativeConsentClosed();
    void OnConsentClosed();
    void OnConsentFail();
    void AgreeToAll();
    void ApplyReply(const Agreements& agreements);
    void ReportReady();
    Routine ReportReadyAtEndOfFrame();

    // The server's side, in consent_server.cpp.
    Routine CheckHealth();
    Routine CheckConsents();
    Routine GetConsentXML(ConsentType kind);
    Routine SaveReply(Agreements agreements);
    std::string FormQuery(ConsentType kind) const;
    std::string ReplyData(const Agreements& agreements) const;

    std::string endpoint_;
    std::vector<std::string> euCountries_;  ///< Region detection's list until a start gives one.
    std::string styles_ = "styles";
    float timeout_ = 15;  ///< Seconds that the web form has to load.
    bool consentOn_ = true;
    bool customConsentWindow_ = false;  ///< The app draws the form itself; read once, at the start.

    Ref<QXConsentManager> eventManager_;
    std::string storedId_;                          ///< Random, and never leaves the device.
    std::string userConsentId_;                     ///< Its digest.
    OrderedMap<std::string, int> consentsIdsDict_;  ///< The kind of each of the custom form's ids.
    Kinds consents_;
    Kinds consentsRequired_ = Kinds().set();
    bool serversChecked_ = false;
    bool offlineMode_ = false;
    bool consentStart_ = false;
    bool consentReady_ = false;
};

}  // namespace sdk
