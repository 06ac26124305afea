#pragma once

#include <optional>

#include "platform/core/xml.h"
#include "platform/engine.h"
#include "sdk/facade/quorix_types.h"

namespace sdk {

/// Downloads the configuration document and plain files for the configuration editor, one at a time, and keeps
/// configuration files under the persistent data folder.
class ConfigDownloader : public Component {
public:
    static constexpr const char* version = "1.4.0";
    static constexpr const char* localConfigsFolder = "QXLocalConfigs";

    Event<const std::string& /*url*/, const XmlElement& /*document*/> ConfigDownloadedEvent;
    Event<const std::string& /*url*/, const std::string& /*message*/> ConfigDownloadFailedEvent;
    Event<const std::string& /*url*/, const std::string& /*text*/> FileDownloadedEvent;
    Event<const std::string& /*url*/, const std::string& /*message*/> FileDownloadFailedEvent;

    /// A request made while another runs is dropped.
    void DownloadConfig(const std::string& url);
    void DownloadFile(const std::string& url);
    void SaveConfigToFile(const std::string& fileName, const std::string& xmlText);
    std::optional<XmlElement> LoadConfigFromFile(const std::string& fileName);
    std::string GetLocalConfigFullPath(const std::string& fileName) const { return localConfigSaveDir + fileName; }

    bool IsDownloading() const { return downloading; }

private:
    void OnCreate() override;
    Routine Download(std::string url, bool config);

    std::string localConfigSaveDir;
    bool downloading = false;
    std::string downloadingUrl;
};

}  // namespace sdk
