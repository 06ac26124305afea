#pragma once

// The small analytics providers that the provider table starts: attribution, and the holder of the messaging
// bridge's consent.

#include <optional>

#include "platform/engine.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// A purchase as the store reports it.
struct StorePurchase {
    std::string productId;
    std::string currencyCode;
    double price = 0;
    std::string receipt;  ///< As the store delivered it.
    std::string signature;
};

/// Reports installs, purchases and events to the attribution service, opted in or out by the analytics consent.
class TenjinProvider : public Component, public IProvider, public IConsent {
public:
    /// The running provider; absent, with an error logged, when there is none.
    static Ref<TenjinProvider> Instance();

    void Initialize(Ref<Object> parent, const StringList& ids) override;
    void SetConsent(bool hasConsent) override { hasGdprConsent = hasConsent; }
    /// Takes effect at once.
    void ChangeConsent(bool consent) override;

    /// One item at the purchase's price; `validate` sends the store's receipt and signature along.
    void TrackPurchase(const StorePurchase& purchase, bool validate);
    /// Without a value the event goes by name alone.
    void TrackEvent(const std::string& name, const std::optional<std::string>& value = std::nullopt);

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::string tenjinApiKey;
    bool hasGdprConsent = false;
};

/// Holds the messaging bridge's consent, and makes the receiver of its messages.
class FirebaseProvider : public Component, public IProvider, public IConsent {
public:
    void Initialize(Ref<Object> parent, const StringList& ids) override;
    void SetConsent(bool hasConsent) override { hasGdprConsent = hasConsent; }
    void ChangeConsent(bool consent) override;

    bool HasConsent() const { return hasGdprConsent; }

private:
    bool hasGdprConsent = false;
};

}  // namespace sdk
