/*
 * Shows the country and the consents as they stand at each draw, and offers a button to change
 * them. Nothing is stored in the page, so a new answer appears at the next draw.
 */
#include "examples/sdk_host/page.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/consent_analytics/qx_localization_manager.h"

namespace example {

/// Where the player is taken to be, and what they have allowed.
class PrivacyPage : public Page {
public:
    std::string Title() const override { return "Privacy"; }

    void Draw() override {
        const std::string country = QXLocalizationManager::CountryByIp();
        DebugGui::Label(fmt::format("Country {} ({} the EU)", country.empty() ? "not known yet" : country,
                                    QXLocalizationManager::IsInEu() ? "in" : "outside"));
        const Ref<ConsentManager> consents = ConsentManager::Instance();
        // Covers both a missing manager and an unanswered question; the loop below needs the
        // manager and its answers.
        if (!consents || !consents->ConsentsReady()) return DebugGui::Label("Waiting for the player's answer...");
        for (const ConsentType kind : {ConsentType::analytics, ConsentType::advertisements}) {
            // A kind that needs no consent still shows its state, with "(not asked)" after it.
            DebugGui::Label(fmt::format("{}: {}{}", EnumName(kind), consents->HasConsent(kind) ? "allowed" : "refused",
                                        consents->IsConsentRequired(kind) ? "" : " (not asked)"));
        }
        if (DebugGui::Button("Change consents")) Quorix::ChangeConsents();
    }
};

REGISTER(PrivacyPage, Page) {}

}  // namespace example
