/*
 * Ties two services to the analytics consent. `TenjinProvider` sends purchases and events under
 * the key it was started with, while `FirebaseProvider` only forwards its consent and creates the
 * message receiver. `SetConsent` merely stores a value for `Initialize` to apply, so it has to
 * come first; `ChangeConsent` also tells the service at once.
 */
#include "sdk/consent_analytics/attribution_providers.h"

#include "platform/services/attribution.h"
#include "platform/services/service.h"
#include "sdk/foundation/inert_bindings.h"

namespace sdk {
namespace {

RunLocal<Ref<TenjinProvider>> tenjin;

platform::ITenjin& TenjinInstance() { return Service<platform::ITenjin>::Get(); }

}  // namespace

// ---- Attribution

Ref<TenjinProvider> TenjinProvider::Instance() {
    // The error is only logged: the caller still gets the null reference and has to check it.
    if (!*tenjin) Log::Error("TenjinProvider not initialised! Instance is null.");
    return *tenjin;
}

void TenjinProvider::OnCreate() { *tenjin = this; }

void TenjinProvider::OnDestroy() {
    // Only the registered provider clears the reference, so destroying an older one leaves its
    // successor in place.
    if (*tenjin == this) *tenjin = nullptr;
}

void TenjinProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    if (parent) Owner().SetParent(parent);
    // Set before `ChangeConsent`, which passes the key on. Only the first id is used.
    tenjinApiKey = ids.empty() ? "" : ids.front();
    // The consent is applied before the first connection, so nothing is sent without it.
    ChangeConsent(hasGdprConsent);
    TenjinInstance().Connect(tenjinApiKey);
}

void TenjinProvider::ChangeConsent(bool consent) {
    hasGdprConsent = consent;
    consent ? TenjinInstance().OptIn(tenjinApiKey) : TenjinInstance().OptOut(tenjinApiKey);
}

void TenjinProvider::TrackPurchase(const StorePurchase& purchase, bool validate) {
    TenjinInstance().Transaction(tenjinApiKey, purchase.productId, purchase.currencyCode, 1, purchase.price,
                                 validate ? std::optional(purchase.receipt) : std::nullopt,
                                 validate ? std::optional(purchase.signature) : std::nullopt);
}

void TenjinProvider::TrackEvent(const std::string& name, const std::optional<std::string>& value) {
    TenjinInstance().SendEvent(tenjinApiKey, name, value);
}

// ---- The messaging bridge

void FirebaseProvider::Initialize(Ref<Object> parent, const StringList&) {
    if (parent) Owner().SetParent(parent);
    Firebase::SetConsent(hasGdprConsent);
    Object::Create("FirebaseMessagingManager", parent).Add<FirebaseMessagingManager>();
}

void FirebaseProvider::ChangeConsent(bool consent) {
    hasGdprConsent = consent;
    Firebase::SetConsent(consent);
}

REGISTER(TenjinProvider, Component) {}
REGISTER(FirebaseProvider, Component) {}

}  // namespace sdk
