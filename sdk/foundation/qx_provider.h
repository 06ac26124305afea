#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sdk {

/// When the registry starts a provider.
enum class QXProviderPriority { on_start, on_idle, on_demand, never };
enum class QXProviderType { utility = 1, ad, mix };

/// One row of the provider table.
struct QXProvider {
    std::string tag;  ///< The short code by which sequences and logs know it.
    std::string providerName;
    std::string className;  ///< Of its adapter.
    QXProviderPriority priority = QXProviderPriority::on_idle;
    QXProviderType type = QXProviderType::ad;
    std::vector<std::string> keys;  ///< The configuration parameters whose values the adapter is given, in this order.
    std::vector<std::string> alternativeTag;
    bool useInMediation = false;  ///< An outside mediator shows its ads when there is one.

    // Not in the table's text.
    bool enableAds = true;
    bool enableVideo = true;
    bool enableBanners = true;
    bool waitForInit = false;  ///< It has been queued for its start, which happens once a run.

    bool HaveAllFields() const { return !tag.empty() && !providerName.empty() && !className.empty(); }
};

/// The provider table's text: a header line, then for each provider
/// `tag,name,class,priority,type,key count,keys...,tag count,alternative tags...,mediation flag`.
class QXSerializer {
public:
    static constexpr std::string_view kHeader = "List<QXProvider>";

    /// Malformed lines are skipped; a wrong header gives no rows.
    static std::vector<QXProvider> Deserialize(std::string_view text);
    static std::string Serialize(const std::vector<QXProvider>& values);
};

}  // namespace sdk
