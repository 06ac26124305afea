/*
 * Fetches a url in a coroutine and reports the outcome through events, with separate pairs for
 * configs and for plain files. A config is parsed before it is raised, while a plain file goes out
 * as text. Both kinds share the downloading flag, so either one blocks the other. Files are saved
 * and loaded independently of that, in a folder whose path OnCreate must have set first.
 */
#include "sdk/debug/config_downloader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/net/web_request.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_utils.h"

namespace sdk {

void ConfigDownloader::OnCreate() {
    // The trailing separator lets GetLocalConfigFullPath build a path by simply appending the file
    // name.
    localConfigSaveDir = (std::filesystem::path(QXUtils::PersistentDataPath()) / localConfigsFolder).string() +
                         static_cast<char>(std::filesystem::path::preferred_separator);
}

void ConfigDownloader::DownloadConfig(const std::string& url) {
    if (downloading) {
        return KVLogger::Info("Can't download config: " + url + ". Already downloading: " + downloadingUrl);
    }
    StartRoutine(Download(url, true));
}

void ConfigDownloader::DownloadFile(const std::string& url) {
    if (downloading) {
        return KVLogger::Info("Can't download file/config: " + url + ". Already downloading: " + downloadingUrl +
                              ". Please wait.");
    }
    StartRoutine(Download(url, false));
}

// The url is taken by value because the coroutine goes on after its caller has returned.
Routine ConfigDownloader::Download(std::string url, bool config) {
    downloading = true;
    downloadingUrl = url;
    const auto request = WebRequest::Get(url);
    co_await request;
    // The flag is cleared before any event is raised, so a handler can start the next download
    // from inside its call.
    downloading = false;
    downloadingUrl.clear();

    auto& failed = config ? ConfigDownloadFailedEvent : FileDownloadFailedEvent;
    if (!request->Error().empty()) co_return failed.Raise(url, "Error: " + request->Error());
    const std::string text = request->Text();
    if (text.empty()) co_return failed.Raise(url, "Downloaded config is empty!");
    if (!config) co_return FileDownloadedEvent.Raise(url, text);
    try {
        const XmlElement document = XmlElement::Parse(text);
        ConfigDownloadedEvent.Raise(url, document);
    } catch (const std::exception& e) {
        failed.Raise(url, std::string("Exception: ") + e.what());
    }
}

void ConfigDownloader::SaveConfigToFile(const std::string& fileName, const std::string& xmlText) {
    const std::string path = GetLocalConfigFullPath(fileName);
    try {
        std::filesystem::create_directories(localConfigSaveDir);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << xmlText;
        // A stream does not throw by default, and buffered text may fail only when written out.
        // Flushing here turns a failed open or write into the warning below.
        if (!file.flush()) throw std::runtime_error("the file cannot be written");
        KVLogger::Info("Config saved to file SUCCESSFULLY: " + path);
    } catch (const std::exception& e) {
        KVLogger::Warning("CAN'T save file: " + path + "! Exception: " + e.what());
    }
}

std::optional<XmlElement> ConfigDownloader::LoadConfigFromFile(const std::string& fileName) {
    const std::string path = GetLocalConfigFullPath(fileName);
    // A missing file and an unreadable document both give nullopt; only the log tells them apart.
    if (!std::filesystem::exists(path)) {
        KVLogger::Info("Config file NOT FOUND! Download the config and save first. " + path, LogPriority::High);
        return std::nullopt;
    }
    try {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return XmlElement::Parse(text.str());
    } catch (const std::exception& e) {
        KVLogger::Warning("CAN'T read config file: " + path + "! Exception: " + e.what());
        return std::nullopt;
    }
}

REGISTER(ConfigDownloader, Component) {}

}  // namespace sdk
