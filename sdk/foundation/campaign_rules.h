#pragma once

#include "sdk/foundation/string_utils.h"

namespace sdk {

/// What the campaign rules ask about the device.
struct CampaignAudience {
    std::string region;  ///< Two letters.
    int memoryMb = 0;
    std::string model;
    std::string deviceType;
};

/// The document that a configuration wants loaded after it.
struct Campaign {
    std::string name;
    bool isUrl = false;  ///< `name` is a whole address rather than a file of the campaign folder.
};

/// The first rule that matches decides: tier, memory, model, device type, region, everybody.
std::optional<Campaign> ChooseCampaign(const StringTable& config, const CampaignAudience& audience);

}  // namespace sdk
