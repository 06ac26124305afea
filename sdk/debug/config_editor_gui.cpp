/*
 * Draws a tester's editor over the running configuration and carries out what its buttons ask for.
 * A downloaded or loaded document fills configDict, the table that the list shows and edits, and
 * is handed to Quorix::RefreshConfig. Later edits stay in configDict until ApplyChanges or
 * SaveConfigToFile writes them back into doc, and only ApplyChanges then refreshes the game.
 * Downloads and popups answer through events, so their results arrive in handlers and not in the
 * methods that started them. The drawing pass also does the actual removal of entries.
 */
#include "sdk/debug/config_editor_gui.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/debug_gui/debug_gui.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/storage/stored_settings.h"
#include "sdk/consent_analytics/qx_localization_manager.h"
#include "sdk/debug/config_downloader.h"
#include "sdk/debug/xml_downloader.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/device_info.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/plist_local_config.h"
#include "sdk/foundation/qx_utils.h"
#include "sdk/foundation/remote_config.h"

namespace sdk {
namespace {

// Key of the stored campaign url that the header shows. DownloadConfig removes the stored value,
// so a campaign of the previous config is not shown with the next.
constexpr const char* kLoadedCampaign = "QXLoadedCampaign";
constexpr float backgroundOpacity = 0.9f;
constexpr int buttonsInRow = 6;
// The ratios from here on are fractions of the screen's width or height: on a screen 1000 pixels
// high a field takes 75. rowGap is in pixels and counts only in the scroll offset that AddToConfig
// works out.
constexpr float smallButtonHeightRatio = 0.07f;
constexpr float buttonHeightRatio = 0.075f;
constexpr float fieldHeightRatio = 0.075f;
constexpr float labelWidthRatio = 0.15f;
constexpr float customButtonWidthRatio = 0.15f;
constexpr float headerHeightRatio = 0.14f;
constexpr float listWidthRatio = 1.0f;
constexpr float listHeightRatio = 0.335f;
constexpr float scrollBarWidthRatio = 0.06f;
constexpr float verticalScrollbarThumbHeightRatio = 0.06f;
constexpr float rowGap = 4;
const Color kBackgroundColor{0, 0.5f, 0.5f, 1};
const Color kWhite{1, 1, 1, 1};

/// A first character that is a number of any kind: a digit, a letter number such as a Roman numeral, or another
/// number such as a fraction or a superscript.
bool StartsWithNumber(std::string_view key) {
    // The key is decoded first because digits outside ASCII take several bytes in UTF-8, and a
    // test of the first byte could not recognise them. An empty key answers false here;
    // ValidateKeys rejects it before asking.
    const std::u32string text = DecodeUtf8(key);
    if (text.empty()) return false;
    const char32_t c = text.front();
    if (c >= U'0' && c <= U'9') return true;
    const auto in = [c](char32_t from, char32_t to) { return c >= from && c <= to; };
    // For example U+00BD, one half, falls in 0x00BC to 0x00BE, and U+2167, the Roman numeral
    // eight, in 0x2150 to 0x2189.
    return in(0x00B2, 0x00B3) || c == 0x00B9 || in(0x00BC, 0x00BE) || in(0x0660, 0x0669) || in(0x06F0, 0x06F9) ||
           in(0x0966, 0x096F) || in(0x2070, 0x2079) || in(0x2080, 0x2089) || in(0x2150, 0x2189) || in(0x2460, 0x249B) ||
           in(0x24EA, 0x24FF) || in(0x2776, 0x2793) || in(0x3007, 0x3007) || in(0x3021, 0x3029) || in(0xFF10, 0xFF19);
}

/// Whether a finger, or the mouse, went down inside a rectangle of the GUI in this frame.
bool IsTapStartingIn(const Rect& rect) {
    return std::ranges::any_of(Input::Touches(), [&](const Touch& touch) {
        // Touches count y from the bottom of the screen and GUI rectangles from the top, so y is
        // flipped: on a screen 1000 high, a touch at 900 lies at 100 in the GUI. Only the Began
        // phase counts, so a finger that slides in or rests there does not match.
        return touch.phase == TouchPhase::Began &&
               rect.Contains(Vector2(touch.position.x, Screen::Height() - touch.position.y));
    });
}

}  // namespace

void ConfigEditorGUI::OnCreate() {
    // Both downloaders are added to the editor's own object and subscribed to once. Disable leaves
    // these subscriptions in place, so a download that ends later is still handled.
    configDownloader = Owner().Add<ConfigDownloader>();
    xmlDownloader = Owner().Add<XmlDownloader>();
    configDownloader->ConfigDownloadedEvent.Subscribe(this, &ConfigEditorGUI::ConfigDownloaded);
    configDownloader->ConfigDownloadFailedEvent.Subscribe(this, &ConfigEditorGUI::ConfigDownloadFailed);
    // The editor does not interpret a cross-promotion file; it passes the raw text on to whoever
    // subscribed to the event.
    configDownloader->FileDownloadedEvent.Subscribe(this, [](const std::string& url, const std::string& text) {
        KVLogger::Info("Cross Promo Config downloaded SUCCESSFULLY: " + url);
        CrossPromoConfigDownloadedEvent->Raise(url, text);
    });
    configDownloader->FileDownloadFailedEvent.Subscribe(this, [](const std::string& url, const std::string& error) {
        KVLogger::Warning("Cross Promo Config download FAILED!! " + url + ". ERROR: " + error);
    });
    xmlDownloader->XmlDownloadedEvent.Subscribe(this, [this](const std::string& url, const StringMap& table) {
        KVLogger::Info("Campaign downloaded successfully: " + url);
        // The downloader reports just the url and the table, so the campaign's name comes from the
        // field that ShowCampaign filled before the request.
        CampaignDownloadedEvent->Raise(downloadingCampaingName, url, table);
    });
    xmlDownloader->XmlDownloadFailedEvent.Subscribe(this, [](const std::string& url, const std::string& error) {
        KVLogger::Warning("Campaign download FAILED! Error: " + error + ". Campaign url: " + url);
        Quorix::ShowPopup("Campaign download FAILED!", "Error: " + error + ". Campaign url: " + url, "OK");
    });
}

void ConfigEditorGUI::Enable() {
    SetEnabled(true);
    // The popup event carries only the button's text and not which popup it belongs to. The editor
    // therefore listens only between Enable and Disable, and PopupButtonClicked also checks that a
    // choice is pending.
    Quorix::PopupButtonClickEvent->SubscribeUnique(this, &ConfigEditorGUI::PopupButtonClicked);
}

void ConfigEditorGUI::Disable() {
    SetEnabled(false);
    Quorix::PopupButtonClickEvent->Unsubscribe(this, &ConfigEditorGUI::PopupButtonClicked);
}

// ---- Showing

void ConfigEditorGUI::ShowConfigEditorGUI(const std::string& suffix, float startHeight) {
    KVLogger::Info(std::string("ShowConfigEditorGUI v.") + version);
    startHeightRatio = startHeight;
    // The suffix must be set before GetConfigUrls, which uses it to tell a test url from a
    // production one.
    testConfigSuffix = suffix;
    deviceLocalizationString =
        "Country by IP-" + QXLocalizationManager::CountryByIp() + ", Device-" + Quorix::GetDeviceLocalization();
    GetConfigUrls();
    // A filled table is kept, so edits not yet applied survive hiding and showing the editor.
    // After a failed download the table is empty, and showing the editor again retries.
    if (configDict.empty()) {
        DownloadConfig(currentConfigUrl);
        customConfigUrlText = currentConfigUrl;
    }
    // This makes the next drawing pass build the styles anew, from the skin and font size of that
    // moment.
    initialized = false;
    // Read after DownloadConfig, which may just have removed the stored value.
    currentCampaignUrl = StoredSettings::GetText(kLoadedCampaign);
    hidden = false;
}

void ConfigEditorGUI::HideConfigEditorGUI() {
    KVLogger::Info("HideConfigEditor", LogPriority::Low);
    // Only the drawing stops. The table and a running download carry on, and a config that arrives
    // while the editor is hidden is still applied.
    hidden = true;
}

std::string ConfigEditorGUI::StripConfigUrl(const std::string& url) {
    // Only a host that starts with the prefix matches, because the two slashes are part of the
    // search: //cdn.host/a.xml becomes //host/a.xml, while //my.cdn.host/a.xml stays as it is.
    if (url.find("//cdn.") == std::string::npos) return url;
    KVLogger::Info("Strip config url of 'cdn.': " + url);
    return Replace(url, "//cdn.", "//");
}

std::string ConfigEditorGUI::FileNameOf(const std::string& url) {
    const size_t slash = url.rfind('/');
    // Without a slash the whole text is the name; with a slash at the very end the name is empty.
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

void ConfigEditorGUI::GetConfigUrls() {
    originalConfigUrl = StripConfigUrl(Quorix::GetLocalParameter("xmlUrl"));
    currentConfigUrl = StripConfigUrl(RemoteConfig::XmlUrl());
    configUrlProduction = currentConfigUrl;
    // When the game already runs on the test config, the suffix is cut off to find the production
    // url. With the suffix _test, a.xml_test gives a.xml, and the test url adds the suffix back
    // once instead of doubling it. A url without the suffix is taken as the production one.
    if (!testConfigSuffix.empty() && currentConfigUrl.ends_with(testConfigSuffix)) {
        configUrlProduction = currentConfigUrl.substr(0, currentConfigUrl.rfind(testConfigSuffix));
    }
    KVLogger::Info("Production config: " + configUrlProduction);
    KVLogger::Info("Test config: " + configUrlProduction + testConfigSuffix);
    KVLogger::Info("Current config: " + currentConfigUrl, LogPriority::High);
    KVLogger::Info("Plist config: " + Quorix::GetLocalParameter("xmlUrl"), LogPriority::High);
    fileName = FileNameOf(currentConfigUrl);
}

void ConfigEditorGUI::SwitchConfig(ConfigType type) {
    std::string url;
    switch (type) {
        case ConfigType::Original:
            url = originalConfigUrl;
            KVLogger::Info("PLIST CONFIG: " + Quorix::GetLocalParameter("xmlUrl"), LogPriority::High);
            break;
        case ConfigType::Production: url = configUrlProduction; break;
        // The suffix is the one now in the text field, so a change typed there takes effect with
        // the next press of the button.
        case ConfigType::Test: url = configUrlProduction + testConfigSuffix; break;
        case ConfigType::Custom:
            url = StripConfigUrl(customConfigUrlText);
            // The stripped url is written back so that the field shows what is really requested.
            customConfigUrlText = url;
            break;
    }
    // The name changes before the download has succeeded. If it fails, loading from file looks for
    // a saved copy of the config that was asked for, not of the previous one.
    fileName = FileNameOf(url);
    DownloadConfig(url);
}

// ---- Downloading

void ConfigEditorGUI::DownloadConfig(const std::string& url) {
    KVLogger::Info("Download config: " + url, LogPriority::High);
    // The old entries go at once, so they are not shown as if they belonged to the new url. The
    // document in doc stays until ConfigDownloaded replaces it.
    configDict.clear();
    StoredSettings::Remove(kLoadedCampaign);
    // Only the first four letters are checked, so https passes as well. A rejected url takes the
    // same path as a failed request.
    if (!url.starts_with("http")) return ConfigDownloadFailed(url, "Provide config url starting with http://");
    configDownloader->DownloadConfig(url);
}

void ConfigEditorGUI::ConfigDownloaded(const std::string& url, const XmlElement& document) {
    KVLogger::Info("Config downloaded SUCCESSFULLY: " + url, LogPriority::High);
    *doc = document;
    // With firstWins false, the last of several elements with one name gives the value.
    // GetConfigDictionary, which walks the document itself, keeps the first.
    FillTable(document, false);
    StringMap table;
    for (const auto& [key, value] : configDict) table.Set(key, value);
    Quorix::RefreshConfig(table);
    KVLogger::Info("Applied config: " + url, LogPriority::High);
    currentCampaignUrl = StoredSettings::GetText(kLoadedCampaign);
}

void ConfigEditorGUI::ConfigDownloadFailed(const std::string& url, const std::string& message) {
    const std::string text = "Download of config FAILED!!! Config: " + url + "\n" + message;
    Log::Error(text);
    currentCampaignUrl.clear();
    Quorix::ShowPopup("Config download FAIL!", text, "OK");
}

void ConfigEditorGUI::FillTable(const XmlElement& document, bool firstWins) {
    // Only the root's direct children become entries. The table is not cleared here, so an entry
    // already in it stays unless the document has one of the same name.
    for (const XmlElement& child : document.children) {
        if (firstWins && configDict.contains(child.name)) continue;
        configDict[child.name] = child.InnerText();
    }
}

// ---- The document

std::string ConfigEditorGUI::GetConfigXML() const { return *doc ? (*doc)->Dump() : std::string(); }

StringMap ConfigEditorGUI::GetConfigDictionary() {
    // This reads doc and not configDict, so edits show up here only after WriteTableToDocument.
    // Without a document the result is an empty table.
    StringMap table;
    if (*doc) {
        for (const XmlElement& child : (*doc)->children) {
            if (table.Find(child.name)) {
                KVLogger::Info(std::string(scriptName) + " : The key " + child.name + " already exists.");
                continue;
            }
            table.Set(child.name, child.InnerText());
        }
    }
    KVLogger::Info(fmt::format("{} : Config dictionary LOADED. Entries: {}", scriptName, table.size()));
    return table;
}

bool ConfigEditorGUI::ValidateKeys() const {
    // The check stops at the first bad key and only logs it. It runs before WriteTableToDocument,
    // so a refused key leaves the document untouched.
    int index = 0;
    for (const auto& [key, value] : configDict) {
        if (key.empty()) {
            KVLogger::Info(fmt::format("The key with index {} is empty.", index));
            return false;
        }
        if (StartsWithNumber(key)) {
            KVLogger::Info("The key " + key + " starts with a number, which is not allowed.");
            return false;
        }
        ++index;
    }
    return true;
}

bool ConfigEditorGUI::WriteTableToDocument(bool clearAttributes) {
    if (!*doc) {
        KVLogger::Info("Download config first!");
        return false;
    }
    // A key that cannot be an element name leaves the document as it was.
    for (const auto& [key, value] : configDict) {
        // The key is parsed as an empty element, so the XML parser decides what a name may hold.
        // The key "max speed" would read as an element max with an attribute that has no value,
        // which XML forbids.
        if (!XmlElement::TryParse("<" + key + "/>")) {
            KVLogger::Warning("The key '" + key + "' is not a valid XML element name.");
            return false;
        }
    }
    XmlElement& root = **doc;
    // The document is rebuilt flat from the table: nested elements and the entries' former
    // attributes are gone afterwards, and every entry gets the type Standard. With clearAttributes
    // false the root at least keeps its own attributes, as it does when saving to a file.
    root.children.clear();
    root.text.clear();
    if (clearAttributes) root.attributes = {};
    for (const auto& [key, value] : configDict) root.AddChild(key, value).attributes.Set("type", "Standard");
    return true;
}

bool ConfigEditorGUI::ApplyChanges() {
    if (!ValidateKeys() || !WriteTableToDocument(true)) return false;
    // GetConfigDictionary reads the document, so the table has to be written into it first. When
    // either check above fails, the game keeps its current configuration.
    Quorix::RefreshConfig(GetConfigDictionary());
    return true;
}

void ConfigEditorGUI::SaveConfigToFile() {
    // Saving also brings doc up to date with the table, but does not refresh the running game.
    if (!ValidateKeys() || !WriteTableToDocument(false)) return;
    configDownloader->SaveConfigToFile(fileName, GetConfigXML());
}

void ConfigEditorGUI::LoadConfigFromFile() {
    configDict.clear();
    std::optional<XmlElement> loaded = configDownloader->LoadConfigFromFile(fileName);
    if (!loaded) {
        // Table and document are both empty after a failed load. A save that follows is then
        // refused by WriteTableToDocument, so the previous document is not written under this file
        // name.
        doc->reset();
        return;
    }
    *doc = std::move(*loaded);
    FillTable(**doc, false);
    KVLogger::Info("Config loaded from file SUCCESSFULLY: " + fileName);
    Quorix::RefreshConfig(GetConfigDictionary());
}

// ---- Editing

void ConfigEditorGUI::AddToConfig(const std::string& key, const std::string& value) {
    // The test must come before the assignment below, after which the key is always present.
    if (configDict.contains(key)) {
        const std::string text = "The key '" + key + "' has new value '" + value + "'.";
        Quorix::ShowPopup("Value changed", text, "OK");
        KVLogger::Info(text);
    } else {
        Quorix::ShowPopup("Added entry", "Added key '" + key + "' with value '" + value + "'.", "OK");
        KVLogger::Info("Added: " + key + " - " + value);
    }
    configDict[key] = value;
    // The list scrolls so that the entry is at the top: its index times the height of a row. On a
    // screen 1000 high a row takes 75 + 4 pixels, so the entry with index 3 is at 237.
    const auto position = std::distance(configDict.begin(), configDict.find(key));
    scrollPosition.y = static_cast<float>(position) * (fieldHeightRatio * Screen::Height() + rowGap);
}

void ConfigEditorGUI::RemoveConfirm(const std::string& key) {
    KVLogger::Info("ShowPopup - Remove key");
    // The key is remembered because the popup's answer brings only the button's text. The removal
    // then takes two more steps: PopupButtonClicked queues the key, and DrawList erases it.
    keyToRemove = key;
    waitingForChoice = true;
    Quorix::ShowPopup("Remove key", "Really remove '" + key + "'?", StringList{stringRemove, stringCancel});
}

void ConfigEditorGUI::PopupButtonClicked(const std::string& button) {
    // Presses in popups that only inform, or that were opened elsewhere, end here unless the
    // editor is waiting for an answer.
    if (!waitingForChoice) return;
    if (button == stringOnce || button == stringAlways) {
        // This must be set before SaveConfigUrlToLoadOnNextLaunch, which reads it. The wait ends
        // before that call too, because the call opens a popup of its own whose press is no
        // answer.
        AlwaysLoadSavedConfigUrl = button == stringAlways;
        waitingForChoice = false;
        SaveConfigUrlToLoadOnNextLaunch(currentConfigUrl);
    } else if (button == stringRemove) {
        if (keyToRemove.empty()) return;
        // The key is only queued, since erasing it while DrawList walks the table would invalidate
        // the walk.
        keysToRemove.push_back(keyToRemove);
        waitingForChoice = false;
        keyToRemove.clear();
    } else if (button == stringCancel) {
        waitingForChoice = false;
    }
}

void ConfigEditorGUI::SaveConfigUrlToLoadOnNextLaunch(const std::string& url) {
    KVLogger::Info(fmt::format("SaveConfigUrlToLoadOnNextLaunch: {}, ALWAYS: {}", url,
                               AlwaysLoadSavedConfigUrl ? "True" : "False"));
    if (url.empty()) return KVLogger::Warning("Config url is null!");
    PlistLocalConfig::SetNewStartConfigForTest(!AlwaysLoadSavedConfigUrl, url);
    Quorix::ShowPopup("Config url saved",
                      "You can now quit the game and start again. The game will be loaded with config: " + url +
                          (AlwaysLoadSavedConfigUrl ? " - ALWAYS" : " - ONCE"),
                      "OK");
}

// ---- Campaigns and the cross-promotion configuration

std::string ConfigEditorGUI::CampaignAddress(const std::string& value, const std::string& baseUrl) {
    // Only "http://" marks a whole address; campaign entries written with any other prefix are paths under the base.
    if (value.starts_with("http://")) return value;
    // At most one slash is dropped from the end of the base and one from the start of the path, so
    // that the join below puts a single one between them.
    std::string base = baseUrl, path = value;
    if (base.ends_with('/')) base.pop_back();
    if (path.starts_with('/')) path.erase(0, 1);
    // Each leading ../ takes the last part off the base. With the base a/b/ and the value
    // ../c.xml, the base becomes a/b and then a, the path c.xml, and the result is a/c.xml.
    while (path.starts_with("../")) {
        path.erase(0, path.find('/') + 1);
        const size_t slash = base.rfind('/');
        base = slash == std::string::npos ? std::string() : base.substr(0, slash);
    }
    // The path stays relative only if no base was given at all. A base that the steps above used
    // up still yields a leading slash.
    return base.empty() && baseUrl.empty() ? path : base + "/" + path;
}

void ConfigEditorGUI::ShowCampaign(const std::string& name, const std::string& url) {
    if (url.empty()) return KVLogger::Info("Can't show campaign. Campaign url is null!");
    downloadingCampaingName = name;
    const std::string base = Quorix::GetLocalParameter("ftp_url");
    KVLogger::Info("ShowCampaign: " + name + " - " + url + ", ftpUrl: " + base);
    xmlDownloader->DownloadXml(CampaignAddress(url, base));
}

void ConfigEditorGUI::ShowCrossPromoConfig(const std::string& url) {
    if (url.empty()) return KVLogger::Info("Can't show cross promo config. Url is null!");
    KVLogger::Info("ShowCrossPromoConfig: " + url);
    if (!url.starts_with("http"))
        return KVLogger::Warning("Cross Promo Config url not starting with http! Can't download!");
    // Configs come through the same downloader, so this request is dropped with a log line while
    // one is on its way. Campaigns have a downloader of their own.
    configDownloader->DownloadFile(url);
}

// ---- Drawing

void ConfigEditorGUI::PrepareStyles() {
    const int fontSize = DeviceInfo::GetFontSizeForGUI();
    buttonStyle = QXUtils::CreateStyle(DebugGui::Skin().button, fontSize, true);
    labelStyle = QXUtils::CreateStyle(DebugGui::Skin().label, fontSize, true);
    // fieldStyle gives the text fields of the header and the list the look of labels, while
    // editStyle keeps the look of a real text field for the boxes below the list.
    fieldStyle = QXUtils::CreateStyle(DebugGui::Skin().label, kWhite, Anchor::Left);
    editStyle = QXUtils::CreateStyle(DebugGui::Skin().textField, kWhite, Anchor::Left);
    backgroundStyle = QXUtils::CreateBackgroundBoxStyle(kBackgroundColor, backgroundOpacity);
    scrollbarStyle = QXUtils::CreateVerticalScrollbarStyle(scrollBarWidthRatio);
    initialized = true;
}

void ConfigEditorGUI::OnDebugGui() {
    if (hidden) return;
    if (!initialized) PrepareStyles();
    // The depth is state shared with other GUI code, so it is put back once the editor is drawn.
    const int depth = DebugGui::Depth();
    DebugGui::SetDepth(1);
    const float w = Screen::Width(), h = Screen::Height();
    DebugGui::Box("", Rect(0, 0, w, 0.95f * h), backgroundStyle);
    DrawHeader(w, h);
    // The list comes before the edit box, so an entry tapped in it already fills the box in the
    // same pass.
    DrawList(w, h);
    DrawEditBox(w, h);
    DrawButtons(w, h);
    DebugGui::SetDepth(depth);
}

void ConfigEditorGUI::DrawHeader(float w, float h) {
    const float field = fieldHeightRatio * h, label = labelWidthRatio * w;
    DebugGui::Area(Rect(0, startHeightRatio * h, w, headerHeightRatio * h), [&] {
        DebugGui::Row([&] {
            DebugGui::Label(std::string(configLabelTitle) + "\n" + deviceLocalizationString,
                            GuiSize{.width = label, .height = headerHeightRatio * h}, labelStyle);
            // The text is put together anew in each pass, so anything typed into this field is
            // lost and changes no setting.
            std::string address = currentConfigUrl + andCampaignLabel + currentCampaignUrl;
            // The title and the two buttons take 0.15 of the width each, which leaves 0.55 for the
            // url: 550 pixels of 1000.
            DebugGui::TextField(address, GuiSize{.width = w - 3 * label, .height = field}, fieldStyle);
            if (DebugGui::Button(loadThisUrlButtonTitle, GuiSize{.width = label, .height = field}, buttonStyle)) {
                KVLogger::Info("ShowPopup - Load url on next launch");
                Quorix::ShowPopup("Load url on next launch", "Load config from current url on next launch",
                                  StringList{stringOnce, stringAlways});
                waitingForChoice = true;
            }
            if (DebugGui::Button(resetSavedUrlButtonTitle, GuiSize{.width = label, .height = field}, buttonStyle)) {
                PlistLocalConfig::CancelNewStartConfigForTest();
                Quorix::ShowPopup("Config url restored",
                                  "You can now quit the game and start again. The game will be loaded with config: " +
                                      originalConfigUrl,
                                  "OK");
            }
        });
    });
}

void ConfigEditorGUI::DrawList(float w, float h) {
    const float field = fieldHeightRatio * h;
    // The thumb style belongs to the shared skin, so its height is saved here and restored after
    // the list. In landscape the thumb is half as tall again: 90 pixels instead of 60 on a screen
    // 1000 high.
    GuiStyle& thumb = DebugGui::Skin().verticalScrollbarThumb;
    const float thumbHeight = thumb.fixedHeight;
    thumb.fixedHeight = verticalScrollbarThumbHeightRatio * h * (QXUtils::IsLandscape() ? 1.5f : 1);
    const float listWidth = listWidthRatio * w;
    DebugGui::Area(Rect(0, (startHeightRatio + headerHeightRatio) * h, listWidth, listHeightRatio * h), [&] {
        DebugGui::ScrollView(
            scrollPosition, GuiSize{.width = listWidth, .maxHeight = listHeightRatio * h},
            [&] {
                for (auto& [key, value] : configDict) {
                    bool edited = false;
                    DebugGui::Row([&] {
                        const GuiSize keySize{.width = 0.49f * w, .height = field};
                        // The key decides what a tap does. A campaign mark may stand anywhere in
                        // it and is tested first, the cross-promotion mark must be at its start,
                        // and any other key is copied into the edit box with its value.
                        if (key.find("ADS_CAMPAIGN") != std::string::npos ||
                            key.find("LOCATION_CAMPAIGN") != std::string::npos) {
                            if (DebugGui::Button(key, keySize, buttonStyle)) ShowCampaign(key, value);
                        } else if (key.starts_with("QX_CROSS_PROMO_CONFIG")) {
                            if (DebugGui::Button(key, keySize, buttonStyle)) ShowCrossPromoConfig(value);
                        } else if (DebugGui::Button(key, keySize, fieldStyle)) {
                            editedKey = key;
                            editedValue = value;
                        }
                        // The field writes straight into the table's value, without a press of
                        // EDIT/ADD. The document and the game see the change only when it is
                        // applied.
                        edited = DebugGui::TextField(value, GuiSize{.width = 0.44f * w, .height = field}, fieldStyle);
                    });
                    if (edited) break;  // The table stays as it is while it is walked.
                }
            },
            scrollbarStyle);
    });
    thumb.fixedHeight = thumbHeight;
    // Confirmed removals are carried out here, once the walk over the table has ended. The queue
    // is then emptied so that a key added again later is not erased.
    for (const std::string& key : keysToRemove) {
        KVLogger::Info("Remove: " + key);
        configDict.erase(key);
    }
    keysToRemove.clear();
}

void ConfigEditorGUI::DrawEditBox(float w, float h) {
    const float field = fieldHeightRatio * h, small = smallButtonHeightRatio * h;
    const float top = (startHeightRatio + headerHeightRatio + listHeightRatio) * h;
    DebugGui::Area(Rect(0, top, w, small + field + 8), [&] {
        DebugGui::Row([&] {
            DebugGui::TextField(editedKey, GuiSize{.width = 0.5f * w, .height = field}, editStyle);
            DebugGui::TextField(editedValue, GuiSize{.width = 0.5f * w, .height = field}, editStyle);
        });
        DebugGui::Row([&] {
            if (DebugGui::Button("EDIT/ADD", GuiSize{.height = small}, buttonStyle))
                AddToConfig(editedKey, editedValue);
            if (DebugGui::Button("REMOVE", GuiSize{.height = small}, buttonStyle)) RemoveConfirm(editedKey);
            // The result is not used: a refused key is reported in the log only, and nothing
            // changes on the screen.
            if (DebugGui::Button("Apply changes", GuiSize{.height = small}, buttonStyle)) ApplyChanges();
        });
    });
}

void ConfigEditorGUI::DrawButtons(float w, float h) {
    // The 12 pixels clear the edit box, whose area is 8 pixels taller than its two rows. On a
    // screen 1000 high with a start of 0, that box runs from 475 to 628 and the buttons begin at
    // 632.
    const float top =
        (startHeightRatio + headerHeightRatio + listHeightRatio + fieldHeightRatio + smallButtonHeightRatio) * h + 12;
    const float cell = w / buttonsInRow, height = buttonHeightRatio * h;
    const auto at = [&](int i) {
        // The division is between whole numbers and gives the row: cell 7 is in column 1 of row 1,
        // counted from 0.
        return Rect((i % buttonsInRow) * cell, top + (i / buttonsInRow) * height, cell, height);
    };
    if (DebugGui::Button("Load Test config", at(0), buttonStyle)) SwitchConfig(ConfigType::Test);
    DebugGui::TextField(testConfigSuffix, at(1), editStyle);
    if (DebugGui::Button("Load Original config", at(2), buttonStyle)) SwitchConfig(ConfigType::Original);
    if (DebugGui::Button("Load Production config", at(3), buttonStyle)) SwitchConfig(ConfigType::Production);
    if (DebugGui::Button("Save to file", at(4), buttonStyle)) SaveConfigToFile();
    if (DebugGui::Button("Load from file", at(5), buttonStyle)) LoadConfigFromFile();
    if (DebugGui::Button("Load custom config", at(6), buttonStyle)) SwitchConfig(ConfigType::Custom);
    Rect custom = at(7);
    // The field runs from its cell to the right edge of the screen: 1000 pixels wide on a screen
    // of 1200, where a cell is 200.
    custom.width = w - custom.x;
    // The field takes the focus from the tap that lands on it: while it still shows its prompt, that tap empties it,
    // so that typing starts on an empty field.
    if (customConfigUrlText == customConfigUrlDefault && IsTapStartingIn(custom)) customConfigUrlText.clear();
    DebugGui::TextField(customConfigUrlText, custom, editStyle);
}

REGISTER_ENUM(ConfigEditorGUI::ConfigType, Original, Production, Test, Custom);
REGISTER(ConfigEditorGUI, Component) {
    FIELDS(editedKey, editedValue, customConfigUrlText);
    type.Probe("hidden", &ConfigEditorGUI::IsHidden);
}

}  // namespace sdk
