// The platform store. It asks the player about each purchase in a dialog that says that no money moves, keeps what
// was bought in the profile, and cannot start without a network.

#include "platform/services/purchases.h"

#include <set>

#include "platform/core/text.h"
#include "platform/desktop/phone/phone.h"
#include "platform/services/device.h"
#include "platform/services/service.h"
#include "platform/storage/stored_settings.h"

namespace platform::desktop {
namespace {

constexpr const char* kService = "Purchases";
constexpr const char* kOwnedKey = "SimulatedStore.Owned";      ///< Paid for, one name a line.
constexpr const char* kGrantedKey = "SimulatedStore.Granted";  ///< Granted by the app.
constexpr const char* kPendingKey = "SimulatedStore.Pending";  ///< Paid for, and not yet reported to the app.
constexpr float kStartSeconds = 0.3f;
constexpr float kAnswerSeconds = 0.2f;

// The buttons of the purchase dialog, the first being the main one.
constexpr const char* kBuy = "Buy";
constexpr const char* kDecline = "Decline payment";
constexpr const char* kCancel = "Cancel";
// These are positions in the dialog's button list and must change with its order. Cancel has no
// number of its own, because whatever is neither 0 nor 1, the back key included, counts as a
// cancel.
constexpr int kBuyButton = 0, kDeclineButton = 1;

/// What the store lists for each product, as its console would: a title that a buyer reads, and a price that stays
/// with the product wherever it stands in the app's list; a bigger pack costs more. Cars and palettes follow the table.
struct Listing {
    std::string_view product, title, price;
};
constexpr Listing kListings[] = {
    {"iap_no_ads", "No adverts", "$2.99"},
    {"iap_level_Kids", "Kids levels", "$1.99"},
    {"iap_level_Fun", "Fun levels", "$1.99"},
    {"iap_level_Baby", "Easy levels", "$1.99"},
    {"iap_deluxe", "Deluxe: every level and car", "$4.99"},
    {"iap_level_all", "All levels", "$4.99"},
    {"iap_skip_level", "Skip a level", "$0.99"},
    {"iap_more_time", "More time on every level", "$0.99"},
    {"iap_unlimited_chances", "Unlimited chances", "$2.99"},
    {"iap_unlock_all_cars", "Every car", "$19.99"},
    {"iap_currency_pack_500", "5,000 coins", "$0.99"},
    {"iap_currency_pack_1k", "13,000 coins", "$1.99"},
    {"iap_currency_pack_2k", "30,000 coins", "$3.99"},
    {"iap_currency_pack_8k", "50,000 coins", "$4.99"},
    {"iap_currency_pack_10k", "90,000 coins", "$7.99"},
    {"iap_currency_pack_50k", "100,000 coins", "$9.99"},
    {"iap_currency_pack_100k", "150,000 coins", "$14.99"},
    {"iap_currency_coins_pack_100", "100 crystals", "$0.99"},
    {"iap_currency_coins_pack_225", "250 crystals", "$1.99"},
    {"iap_currency_coins_pack_400", "500 crystals", "$3.99"},
    {"iap_currency_coins_pack_600", "650 crystals", "$4.99"},
    {"iap_currency_coins_pack_850", "1,000 crystals", "$7.99"},
    {"iap_currency_coins_pack_1k", "1,200 crystals", "$9.99"},
    {"iap_currency_coins_pack_2k", "2,000 crystals", "$14.99"},
};
/// A car costs by its tier of six, a palette the least; a product the store does not list costs the least too.
constexpr std::string_view kCarPrefix = "iap_unlock_car_";
// A car's number is its position here, from 0. The 24 names fill four tiers of six, one for each
// price below.
constexpr std::string_view kCarNames[] = {"Pipit",   "Dunlin",   "Marlow",      "Porter",    "Bramble",   "Finch GT",
                                          "Alder",   "Sprig RS", "Brawler",     "Tundrik",   "Haulden",   "Merlow S",
                                          "Corvane", "Lissom",   "Rumbler 427", "Ridgeback", "Sprig Evo", "Kestrane",
                                          "Aurelle", "Zephra",   "Cinder X",    "Thundrel",  "Vantor",    "Halcyra"};
constexpr std::string_view kCarPrices[] = {"$0.99", "$1.99", "$2.99", "$4.99"};
constexpr int kCarsPerTier = 6;
constexpr std::string_view kPalettePrefix = "iap_unlock_palette_";
constexpr std::pair<std::string_view, std::string_view> kPaletteNames[] = {
    {"base", "Base"},   {"mat", "Matte"},           {"metallic", "Metallic"}, {"pastele", "Pastel"},
    {"faded", "Faded"}, {"saturated", "Saturated"}, {"contrast", "Contrast"}, {"deep", "Deep"},
    {"light", "Light"}, {"random", "Wild"}};
constexpr std::string_view kLeastPrice = "$0.99";

const Listing* ListingOf(std::string_view product) {
    for (const Listing& listing : kListings)
        if (listing.product == product) return &listing;
    return nullptr;
}

// Reads the number after the prefix: "iap_unlock_car_7" gives 7. A negative number is refused,
// since the callers use the result to index the tables.
std::optional<int> CarNumberOf(std::string_view product) {
    if (!product.starts_with(kCarPrefix)) return std::nullopt;
    const std::optional<int> number = TryParseInt(product.substr(kCarPrefix.size()));
    return number && *number >= 0 ? number : std::nullopt;
}

std::string PriceOf(std::string_view product) {
    if (const Listing* listing = ListingOf(product)) return std::string(listing->price);
    if (const std::optional<int> number = CarNumberOf(product)) {
        // Car 7 is in tier 7 / 6 = 1 and costs $1.99. Car 30 would be in tier 5, past the table,
        // and is held at the last tier, 3, for $4.99.
        const auto tier = std::min<size_t>(size_t(*number / kCarsPerTier), std::size(kCarPrices) - 1);
        return std::string(kCarPrices[tier]);
    }
    return std::string(kLeastPrice);
}

/// What the purchase dialog calls the product. A product the listing lacks keeps its name, as a console shows it.
std::string TitleOf(std::string_view product) {
    if (const Listing* listing = ListingOf(product)) return std::string(listing->title);
    // Car 7 gives "The Sprig RS (a car)". Car 24 has a price but no name, so it falls through to
    // its product name.
    if (const std::optional<int> number = CarNumberOf(product); number && *number < int(std::size(kCarNames))) {
        return fmt::format("The {} (a car)", kCarNames[*number]);
    }
    // "iap_unlock_palette_mat" becomes "Matte paints"; an unknown suffix drops out of the loop and
    // keeps the product name.
    if (product.starts_with(kPalettePrefix)) {
        for (const auto& [suffix, name] : kPaletteNames)
            if (product.substr(kPalettePrefix.size()) == suffix) return fmt::format("{} paints", name);
    }
    return std::string(product);
}

// The set drops duplicates and sorts the names. Blank lines are skipped, so a text without names
// gives an empty set.
std::set<std::string> ReadNames(const char* key) {
    std::set<std::string> names;
    for (std::string& name : Split(StoredSettings::GetText(key), '\n'))
        if (!name.empty()) names.insert(std::move(name));
    return names;
}

// Replaces the whole stored list, so callers read it, change it and write it back. The newline is
// the separator, and a product name must not hold one.
void WriteNames(const char* key, const std::set<std::string>& names) {
    StoredSettings::SetText(key, Join(std::vector<std::string>(names.begin(), names.end()), "\n"));
    StoredSettings::Flush();
}

// Start must have been answered before a product can be bought, restored or seen as owned.
// Ownership is read from the stored lists at each question and not cached, and reports reach the
// listener from the phone's queue, after the call that caused them has returned.
class SimulatedPurchases final : public IPurchases {
public:
    void Listen(Listener listener) override { listener_ = std::move(listener); }

    void Start(const std::vector<std::string>& products) override {
        Phone& phone = Phone::Instance();
        phone.Record(kService, "Start", {std::to_string(products.size())});
        // Offline, started_ is left as it was: a first Start leaves the store closed, and a later
        // one does not close an open store.
        if (!Device::IsOnline()) {
            Tell(Report::StartFailed, {}, kStartSeconds);
            return;
        }
        phone.Post(
            [this, products] {
                // The product list takes effect with the answer, not with the call, so a Buy made
                // before the first answer fails. Started goes out before the pending purchases.
                // ReadNames gives a copy, so Deliver may shorten the stored list during the loop.
                products_ = products;
                started_ = true;
                Send(Report::Started, {});
                // As a real store does, what was paid for but never reached the app is reported again.
                for (const std::string& product : ReadNames(kPendingKey)) Deliver(product);
            },
            kStartSeconds);
    }

    void Buy(const std::string& product, bool consumable) override {
        Phone& phone = Phone::Instance();
        phone.Record(kService, "Buy", {product, consumable ? "consumable" : "durable"});
        // A consumable can be bought again and again; a durable product that is paid for or
        // granted is refused without a dialog.
        if (!started_ || !Known(product) || (!consumable && IsOwned(product))) {
            Tell(Report::BuyFailed, product, kAnswerSeconds);
            return;
        }
        phone.Show({.source = "Store",
                    .title = TitleOf(product),
                    .text = fmt::format("Simulated purchase for {}. This is a simulated store: no money is charged.",
                                        PriceText(product)),
                    .buttons = {kBuy, kDecline, kCancel},
                    .answered = [this, product, consumable](const CardAnswer& answer) {
                        // A declined payment is the store's failure; a cancel or the back key is the player's choice.
                        if (answer.button == kDeclineButton) {
                            Send(Report::BuyFailed, product);
                            return;
                        }
                        if (answer.button != kBuyButton) {
                            Send(Report::BuyCancelled, product);
                            return;
                        }
                        // The purchase is stored before the app hears of it. If the run ends in
                        // between, the pending entry lets the next successful Start report it. A
                        // consumable leaves no entry in the owned list.
                        if (!consumable) Remember(kOwnedKey, product);
                        Remember(kPendingKey, product);
                        Deliver(product);
                    }});
    }

    void Restore() override {
        Phone::Instance().Record(kService, "Restore");
        if (!started_) {
            Tell(Report::RestoreFailed, {}, kAnswerSeconds);
            return;
        }
        // Products granted by the app are not restored. Equal delays keep the posting order, so
        // Restored arrives after the last Bought, and arrives alone when nothing was paid for.
        for (const std::string& product : ReadNames(kOwnedKey)) Tell(Report::Bought, product, kAnswerSeconds);
        Tell(Report::Restored, {}, kAnswerSeconds);
    }

    // False for everything until the store has started, even for a product in the stored lists.
    bool IsOwned(const std::string& product) const override {
        return started_ && (ReadNames(kOwnedKey).contains(product) || ReadNames(kGrantedKey).contains(product));
    }
    bool IsLocked(const std::string& product) const override { return !IsOwned(product); }
    bool IsBoughtForMoney(const std::string& product) const override {
        return started_ && ReadNames(kOwnedKey).contains(product);
    }

    // Works before the store has started, but IsOwned shows the grant once it has.
    void RecordOwned(const std::string& product) override {
        Phone::Instance().Record(kService, "RecordOwned", {product});
        Remember(kGrantedKey, product);
    }

    std::string PriceText(const std::string& product) const override {
        return Known(product) ? PriceOf(product) : std::string();
    }

private:
    bool Known(const std::string& product) const {
        return std::find(products_.begin(), products_.end(), product) != products_.end();
    }

    static void Remember(const char* key, const std::string& product) {
        std::set<std::string> names = ReadNames(key);
        if (names.insert(product).second) WriteNames(key, names);
    }

    // Sends first and strikes the name off after, so an exception from the listener leaves the
    // purchase pending for the next Start.
    void Deliver(const std::string& product) {
        Send(Report::Bought, product);
        std::set<std::string> pending = ReadNames(kPendingKey);
        if (pending.erase(product) > 0) WriteNames(kPendingKey, pending);
    }

    // For replies made inside a call from the app: posting lets that call return first. Code
    // already running from the queue uses Send.
    void Tell(Report report, std::string product, float delay) {
        Phone::Instance().Post([this, report, product] { Send(report, product); }, delay);
    }

    void Send(Report report, const std::string& product) {
        // Looks up the listener at sending time, so one set after the post still gets the report;
        // without one nothing is called.
        if (listener_) listener_(report, product);
    }

    Listener listener_;
    std::vector<std::string> products_;
    bool started_ = false;
};

const StandIn kPurchases("purchases",
                         [](Phone&) { Service<IPurchases>::Provide(std::make_shared<SimulatedPurchases>()); });

}  // namespace
}  // namespace platform::desktop
