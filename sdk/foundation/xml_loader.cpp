#include "sdk/foundation/xml_loader.h"

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/xml.h"
#include "platform/net/web_address.h"
#include "platform/net/web_request.h"
#include "platform/resources/resources.h"
#include "platform/services/device.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_utils.h"

namespace sdk {
namespace {

constexpr float kDefaultTimeout = 10;
/// Where the configuration that ships in the app lies among its data.
constexpr std::string_view kBundledConfig = "Bundled/configs/config.xml";

RunLocal<Ref<XmlLoader>> instance;

/// Absent for an address that is no web address, or that would lead out of the cache folder.
std::optional<Path> CacheFileOf(std::string_view url) {
    const auto address = WebAddress::Parse(XmlLoader::DeleteUrlParameters(url));
    return address ? SafeJoin(XmlLoader::GetXmlDirectoryPath(), address->host + address->rest) : std::nullopt;
}

void WriteToCache(std::string_view url, std::string_view text) {
    const std::optional<Path> file = CacheFileOf(url);
    if (!file) return;
    KVLogger::Info("WriteAllText in File :: " + file->string());
    // The text is still read; only the copy for the next offline start is lost.
    if (const Path folder = file->parent_path(); FileExists(folder)) {
        return Log::Error("XmlLoader :: IOException: Cannot create: " + folder.string() +
                          " - filewith this name exists! Can not create directory with same name as file!");
    }
    if (const FileResult written = WriteFileAtomically(*file, text); !written) {
        Log::Error("XmlLoader :: ERROR: File.WriteAllText -> method stopped " + written.error);
    }
}

/// The parameters of a document: none unless its root is "config". Absent when the text is no XML.
std::optional<StringTable> ReadXmlFromFile(std::string_view text) {
    try {
        const XmlElement root = XmlElement::Parse(text);
        StringTable parameters;
        if (root.name != "config") return parameters;
        for (const XmlElement& child : root.children) parameters.TryAdd(child.name, Trim(child.InnerText()));
        return parameters;
    } catch (const Fault& error) {
        Log::Info("XmlLoader :: Exception during Read XML From file: {}", error.what());
        return std::nullopt;
    }
}

/// Why a request that did not time out brought no answer, in words that tell the failures apart.
std::string CauseOf(const WebRequest& request) {
    if (request.IsHttpError()) return fmt::format("the server answered with status {}", request.Status());
    if (!WebAddress::Parse(request.Url())) return fmt::format("\"{}\" is not an http or https address", request.Url());
    if (!Device::IsOnline()) return "the phone is offline";
    const std::string_view url = request.Url();
    const size_t start = url.find("://") + 3;
    const std::string_view host = url.substr(start, url.find_first_of("/?#", start) - start);
    return fmt::format("the host {} did not answer", host);
}

/// The parameters that a finished request brought; absent, with the reason logged, when it brought none.
std::optional<StringTable> ReadAnswer(const WebRequest& request) {
    if (request.Succeeded()) return ReadXmlFromFile(request.Text());
    if (request.TimedOut()) {
        Log::Warning("XmlTimeout Coroutine : FAILED to download config, TIMEOUT reached! {}", request.Url());
    } else {
        Log::Warning("XmlLoader :: ERROR XML!!! -> done? True, ERROR: {}, url: {} ({})", request.Error(), request.Url(),
                     CauseOf(request));
        Log::Warning(
            "XmlLoader :: Connection problems? Make sure that your Internet connection is working. Disable the "
            "antivirus software.");
    }
    return std::nullopt;
}

}  // namespace

Ref<XmlLoader> XmlLoader::Instance() { return *instance; }

void XmlLoader::Init() { *instance = this; }

void XmlLoader::LoadXml(const std::string& url) {
    KVLogger::Info("Start loading XML from url: " + url);
    load_.Stop();
    load_ = StartRoutine(LoadXmlFromServer(url));
}

float XmlLoader::GetTimeout() {
    if (!timeoutFromPlist_) timeoutFromPlist_ = TryParseFloat(Quorix::GetLocalParameter("timeout"));
    return timeoutFromPlist_.value_or(kDefaultTimeout);
}

Routine XmlLoader::LoadXmlFromServer(std::string url) {
    KVLogger::Info("LoadXmlFromServer Coroutine - url: " + url);
    const auto request = WebRequest::Get(url, GetTimeout());
    co_await request;
    KVLogger::Info("Xml file retrieved: " + url, LogPriority::Low);

    // A document that does not parse counts as a failed download: written over the cache it would take the last
    // good copy with it, and reported as downloaded it would show a broken configuration as a fresh one.
    const std::optional<StringTable> parameters = ReadAnswer(*request);
    if (!parameters) {
        co_await OnXmlDownloadError(url);
        co_return;
    }
    KVLogger::Info("Xml file downloaded SUCCESSFULLY! " + url);
    XmlDownloadSuccessEvent.Raise();
    WriteToCache(url, request->Body());
    XmlLoadEvent.Raise(*parameters);
}

Routine XmlLoader::OnXmlDownloadError(std::string url) {
    const std::optional<Path> file = CacheFileOf(url);
    const bool isCached = file && FileExists(*file);
    if (!isCached) XmlLoadFailEvent.Raise(url);
    XmlDownloadFailEvent.Raise();
    if (!isCached) co_return;

    KVLogger::Info("LoadXmlFromFile Coroutine : " + file->string());
    const auto request = WebRequest::ReadFile(*file);
    co_await request;
    if (const std::optional<StringTable> parameters = ReadAnswer(*request)) {
        XmlLoadEvent.Raise(*parameters);
    } else {
        XmlLoadFailEvent.Raise(file->string());
    }
}

std::string XmlLoader::GetXmlDirectoryPath() {
    const Path folder = Path(QXUtils::PersistentDataPath()) / "QXXmls";
    MakeFolders(folder);
    return folder.string();
}

std::optional<StringTable> XmlLoader::ReadBundledConfig() {
    const std::optional<std::string> text = Resources::LoadText(kBundledConfig);
    return text ? ReadXmlFromFile(*text) : std::nullopt;
}

std::string XmlLoader::DeleteUrlParameters(std::string_view url) {
    return std::string(url.starts_with('?') ? url : url.substr(0, url.find('?')));
}

REGISTER(XmlLoader, Component) {}

}  // namespace sdk
