#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

/// The platform store's purchase service: it sells the app's products for real money and knows which are owned.
/// Products are named by text. Every report comes in a later frame, never inside the call that asked for it.
class IPurchases {
public:
    /// `BuyCancelled`: the player closed the purchase without paying; nothing failed and nothing was bought.
    enum class Report { Started, StartFailed, Bought, BuyFailed, BuyCancelled, Restored, RestoreFailed };
    /// `product` is empty for the start and restore reports.
    using Listener = std::function<void(Report, const std::string& product)>;

    virtual ~IPurchases() = default;

    /// Where the reports go from now on. There is one listener.
    virtual void Listen(Listener listener) = 0;
    virtual void Start(const std::vector<std::string>& products) = 0;
    /// A consumable product can be bought again and again; any other only once.
    virtual void Buy(const std::string& product, bool consumable) = 0;
    /// Reports each owned product as bought again, then the restore itself.
    virtual void Restore() = 0;

    virtual bool IsOwned(const std::string& product) const = 0;
    /// Locked means neither owned nor granted; before the start every product reads as locked.
    virtual bool IsLocked(const std::string& product) const = 0;
    /// Owned because somebody paid for it, not because the app granted it.
    virtual bool IsBoughtForMoney(const std::string& product) const = 0;
    /// Keeps a product that the app granted as owned.
    virtual void RecordOwned(const std::string& product) = 0;
    /// Such as "$0.99"; empty before the start.
    virtual std::string PriceText(const std::string& product) const = 0;
};

}  // namespace platform
