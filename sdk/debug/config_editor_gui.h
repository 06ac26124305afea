#pragma once

#include <map>
#include <optional>

#include "common/word_order.h"
#include "platform/core/xml.h"
#include "platform/debug_gui/gui_style.h"
#include "platform/engine.h"
#include "sdk/facade/quorix_types.h"

namespace sdk {

class ConfigDownloader;
class XmlDownloader;

/// The tester screen's first page: the remote configuration as a sorted list of keys and values that a tester edits,
/// applies to the running SDK, saves and loads back, reloads from another address and picks for the next launch.
class ConfigEditorGUI : public Component {
public:
    enum class ConfigType { Original, Production, Test, Custom };

    static constexpr const char* version = "2.7.0";
    static constexpr const char* configLabelTitle = "Config:";
    static constexpr const char* andCampaignLabel = " & CAMP: ";
    static constexpr const char* loadThisUrlButtonTitle = "Load this url on next launch";
    static constexpr const char* resetSavedUrlButtonTitle = "Reset saved url";
    static constexpr const char* stringOnce = "ONCE";
    static constexpr const char* stringAlways = "ALWAYS";
    static constexpr const char* stringRemove = "REMOVE";
    static constexpr const char* stringCancel = "CANCEL";
    static constexpr const char* customConfigUrlName = "custConfName";
    static constexpr const char* customConfigUrlDefault = "Custom config url";
    static constexpr const char* scriptName = "QXConfigEditorGUI";

    static inline StaticEvent<const std::string& /*name*/, const std::string& /*url*/, const StringMap& /*table*/>
        CampaignDownloadedEvent;
    static inline StaticEvent<const std::string& /*url*/, const std::string& /*text*/> CrossPromoConfigDownloadedEvent;

    void ShowConfigEditorGUI(const std::string& testConfigSuffix, float startHeightRatio);
    void HideConfigEditorGUI();
    void Enable();
    void Disable();
    void RecalculateScreenSizeNow() { initialized = false; }

    const std::string& CurrentConfigUrl() const { return currentConfigUrl; }
    bool haveConfig() const { return !configDict.empty(); }
    bool IsHidden() const { return hidden; }
    using SortedTable = std::map<std::string, std::string, common::WordOrder>;
    const SortedTable& ConfigTable() const { return configDict; }
    std::string GetConfigXML() const;
    /// The document's entries; the first of a repeated name wins.
    static StringMap GetConfigDictionary();

    bool ApplyChanges();
    void SwitchConfig(ConfigType type);
    void AddToConfig(const std::string& key, const std::string& value);
    void RemoveConfirm(const std::string& key);
    void SaveConfigToFile();
    void LoadConfigFromFile();
    void ShowCampaign(const std::string& name, const std::string& url);
    void ShowCrossPromoConfig(const std::string& url);
    void PopupButtonClicked(const std::string& button);

    /// Where a campaign entry's value points: absolute web addresses stand as they are, anything else is a path under
    /// the base address, each leading "../" climbing one folder.
    static std::string CampaignAddress(const std::string& value, const std::string& baseUrl);

    std::string editedKey = "new_key";
    std::string editedValue = "new_value";
    std::string customConfigUrlText = customConfigUrlDefault;

private:
    void OnCreate() override;
    void OnDebugGui() override;

    static std::string StripConfigUrl(const std::string& url);
    static std::string FileNameOf(const std::string& url);
    void GetConfigUrls();
    void DownloadConfig(const std::string& url);
    void ConfigDownloaded(const std::string& url, const XmlElement& document);
    void ConfigDownloadFailed(const std::string& url, const std::string& message);
    void FillTable(const XmlElement& document, bool firstWins);
    bool ValidateKeys() const;
    /// Rebuilds the document element from the table; false when there is no document or a key is refused.
    bool WriteTableToDocument(bool clearAttributes);
    void SaveConfigUrlToLoadOnNextLaunch(const std::string& url);
    void PrepareStyles();
    void DrawHeader(float w, float h);
    void DrawList(float w, float h);
    void DrawEditBox(float w, float h);
    void DrawButtons(float w, float h);

    /// One document for the whole process: every editor reads and writes the same remote configuration.
    static inline RunLocal<std::optional<XmlElement>> doc;

    Ref<ConfigDownloader> configDownloader;
    Ref<XmlDownloader> xmlDownloader;
    SortedTable configDict;  ///< The working copy, its keys in the order of words.
    std::string originalConfigUrl, currentConfigUrl, configUrlProduction;
    std::string testConfigSuffix = "_TEST";
    std::string currentCampaignUrl, fileName;
    std::string deviceLocalizationString = "Country ";
    std::string keyToRemove;
    StringList keysToRemove;
    std::string downloadingCampaingName;
    bool waitingForChoice = false;
    bool AlwaysLoadSavedConfigUrl = false;
    bool hidden = true;
    bool initialized = false;
    float startHeightRatio = 0.15f;
    Vector2 scrollPosition;
    GuiStyle buttonStyle, labelStyle, fieldStyle, editStyle, backgroundStyle, scrollbarStyle;
};

}  // namespace sdk
