#pragma once

#include <optional>
#include <string>

namespace platform {

/// The attribution service's engine plug-in, as far as our provider calls it: one instance per API key.
class ITenjin {
public:
    virtual ~ITenjin() = default;

    virtual void Connect(const std::string& apiKey) = 0;
    virtual void OptIn(const std::string& apiKey) = 0;
    virtual void OptOut(const std::string& apiKey) = 0;
    /// `receipt` and `signature` come with purchases that the store has signed.
    virtual void Transaction(const std::string& apiKey, const std::string& productId, const std::string& currencyCode,
                             int quantity, double unitPrice, const std::optional<std::string>& receipt,
                             const std::optional<std::string>& signature) = 0;
    virtual void SendEvent(const std::string& apiKey, const std::string& name,
                           const std::optional<std::string>& value) = 0;
};

}  // namespace platform
