/*
 * Picks the campaign document to load next from a configuration's keys and a few facts about the
 * device. `ChooseCampaign` tries its rules in a fixed order and returns at the first hit, so
 * moving a rule changes which campaign wins. The helpers return a name or nothing and change no
 * state.
 */
#include "sdk/foundation/campaign_rules.h"

#include <algorithm>

#include "platform/core/json.h"
#include "platform/core/text.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

const std::string kCampaignPrefix = "ADS_CAMPAIGN_";

/// The first tier that lists the region, in upper case.
std::optional<std::string> TierOf(std::string_view tiers, const std::string& region) {
    // Malformed JSON and a tier that is no array end in the same warning, and the choice goes on
    // with the next rule.
    try {
        const Json parsed = Json::Parse(tiers);
        for (const auto& [tier, regions] : parsed.AsObject()) {
            // This match is case-sensitive, unlike the one in `ChangeCampaignForLocation`.
            if (std::ranges::count(regions.AsArray(), Json(region)) > 0) return ToUpper(tier);
        }
    } catch (const Fault& error) {
        KVLogger::Warning(fmt::format("Cannot parse QX_TIERS: {}", error.what()));
    }
    return std::nullopt;
}

/// A tier's document is named like its key, not by the key's value.
std::optional<std::string> TryGetCampaignByTierAndDeviceClass(const StringTable& config, const std::string& region) {
    const std::string* tiers = config.Find("QX_TIERS");
    const std::optional<std::string> tier = tiers ? TierOf(*tiers, region) : std::nullopt;
    if (!tier) return std::nullopt;
    // The key with the trailing underscore goes first: tier "t1" looks for "ADS_CAMPAIGN_T1_",
    // then "ADS_CAMPAIGN_T1".
    for (const std::string& key : {kCampaignPrefix + *tier + "_", kCampaignPrefix + *tier}) {
        if (config.contains(key)) return key;
    }
    return std::nullopt;
}

/// Of the thresholds that the memory does not exceed, the largest one with a key wins.
std::string CampaignByMemory(const StringTable& config, int memoryMb) {
    std::string name;
    for (const int threshold : {512, 1024, 2048, 4096}) {
        // Thresholds rise, so a later key replaces an earlier one. With 1500 MB, 512 and 1024 are
        // skipped, 2048 sets the name and 4096 overrides it if present. Above 4096 MB the name
        // stays empty and the rule does not apply.
        if (threshold >= memoryMb) name = config.GetOr(fmt::format("ADS_CAMP_MEMORY_{}", threshold), name);
    }
    return name;
}

std::string ChangeCampaignForLocation(std::string campaign, const StringTable& config, const std::string& region) {
    if (const std::string* regions = config.Find("LOCATIONS_FOR_CHANGE_CAMPAIGN")) {
        const auto isOurs = [&](const std::string& listed) { return EqualsIgnoringCase(listed, region); };
        if (std::ranges::any_of(Split(*regions, ';'), isOurs)) campaign = config.GetOr("LOCATION_CAMPAIGN", campaign);
    }
    // A key for the single region beats the shared list: for "de", "LOCATION_CAMPAIGN_DE" wins
    // over "LOCATION_CAMPAIGN".
    return config.GetOr("LOCATION_CAMPAIGN_" + ToUpper(region), campaign);
}

}  // namespace

std::optional<Campaign> ChooseCampaign(const StringTable& config, const CampaignAudience& audience) {
    if (const auto name = TryGetCampaignByTierAndDeviceClass(config, audience.region)) return Campaign{*name};
    if (const std::string name = CampaignByMemory(config, audience.memoryMb); !name.empty()) return Campaign{name};
    // Commas in the model become underscores before the lookup, so a model "X8,1" is sought as
    // "ADS_CAMPAIGN_X8_1".
    for (const std::string& device : {Replace(audience.model, ",", "_"), audience.deviceType}) {
        if (const std::string* name = config.Find(kCampaignPrefix + device)) return Campaign{*name};
    }
    if (const std::string* name = config.Find("ADS_CAMPAIGN")) {
        return Campaign{ChangeCampaignForLocation(*name, config, audience.region)};
    }
    if (const std::string* url = config.Find("ADS_CAMPAIGN_URL")) {
        const std::string name = ChangeCampaignForLocation(*url, config, audience.region);
        // Only an address that the location rules left alone is still a URL; a replacement counts
        // as a file name.
        return Campaign{name, name == *url};
    }
    if (const std::string* name = config.Find("OVERRIDED_URL")) return Campaign{*name};
    return std::nullopt;
}

}  // namespace sdk
