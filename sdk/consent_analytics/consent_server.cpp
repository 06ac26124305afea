// The consent manager's four requests.

#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/core/xml.h"
#include "platform/net/web_request.h"
#include "platform/services/device.h"
#include "platform/storage/stored_settings.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/service_settings.h"

namespace sdk {
namespace {

// `StartWhenPossible` is held until the health request ends, so this also limits how long a silent
// server can delay the first window.
constexpr float kHealthTimeout = 5;

/// Stands in for the server's list of required consents.
std::string OfflineAnswer() {
    // Asks for the form until the offline notice has been accepted. After that kind 3 is both
    // required and given, so advertisements, analytics and multiplayer pass in `HasConsent`, while
    // iaps, in neither list, does not. The doubled braces are literal ones to the formatter.
    return fmt::format(R"({{"status":"success","obj":{{"userData":null,"requiredConsents":[3],"consentTypes":[3],)"
                       R"("userActiveGivenTypes":[3],"askForConsent":{}}}}})",
                       StoredSettings::GetInt("OFFLINE_CONSENT_SET") == 0);
}

bool IsHealthy(const WebRequest& request) {
    if (!request.Succeeded()) return false;
    // A body that does not parse becomes a null value, which is no object: it draws a warning but
    // still counts as healthy, since the server did reply. In an object only true or the exact
    // text "True" passes.
    const Json answer = Json::TryParse(request.Text()).value_or(Json());
    if (answer.IsObject()) return answer["status"] == Json(true) || answer["status"] == Json("True");
    KVLogger::Warning("error: the health answer is not a JSON object");
    return true;
}

void CollectTexts(const XmlElement& element, std::string_view name, StringList& texts) {
    // The element comes before its children, so the texts are in document order, which
    // `ReadFormIds` relies on.
    if (element.name == name) texts.push_back(element.text);
    for (const XmlElement& child : element.children) CollectTexts(child, name, texts);
}

}  // namespace

OrderedMap<std::string, int> ConsentManager::ReadFormIds(const XmlElement& form) {
    StringList ids, types;
    CollectTexts(form, "id", ids);
    CollectTexts(form, "type", types);
    OrderedMap<std::string, int> kinds;
    for (int i = 0; i < Count(ids); ++i) {
        // Pairs go by position, so the form has to list one type for each id in the same order:
        // ids a, b with types 0, 3 give a the kind 0 and b the kind 3.
        const std::optional<int> kind = TryParseInt(At(types, i));
        if (!kind) Fail("'{}' is not a kind of consent", types[i]);
        kinds.Set(ids[i], *kind);
    }
    return kinds;
}

Routine ConsentManager::CheckHealth() {
    const auto request = WebRequest::Get(ServiceSetting("consentServer") + "/rest/health", kHealthTimeout);
    co_await request;
    offlineMode_ = !IsHealthy(*request);
    // Set whatever the outcome, and after `offlineMode_`: the start waits for this flag and then
    // relies on the mode.
    serversChecked_ = true;
}

Routine ConsentManager::CheckConsents() {
    if (offlineMode_) co_return ReadRequirements(OfflineAnswer());
    // The second try follows the first failure directly. If both fail, the user is asked in the
    // window instead.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto request = WebRequest::Get(endpoint_ + "/rest/consent/user/required/" +
                                             Quorix::GetParameter("appId") + "/" + userConsentId_);
        co_await request;
        if (request->Succeeded()) {
            // The ordinary answer of every later start: news, not a warning.
            KVLogger::Info("ConsentsManager :: CheckConsents :: " + request->Text());
            co_return ReadRequirements(request->Text());
        }
        KVLogger::Warning("WARNING problem with Check Consents, is second try=" + ToText(attempt > 0));
    }
    ShowConsent(false);
}

std::string ConsentManager::FormQuery(ConsentType kind) const {
    // The 100 of `multi` is not sent as a kind; advertisements, for one, give
    // "formType=single&consentType=3".
    const std::string form = kind == ConsentType::multi
                                 ? "formType=multi"
                                 : fmt::format("formType=single&consentType={}", static_cast<int>(kind));
    return form + "&appID=" + UrlEscape(Quorix::GetParameter("appId")) + "&userID=" + userConsentId_;
}

Routine ConsentManager::GetConsentXML(ConsentType kind) {
    const auto request = WebRequest::Get(endpoint_ + "/rest/consent/getxml?" + FormQuery(kind) +
                                         "&lang=" + UrlEscape(Device::Facts().language) + "&os=Android");
    co_await request;
    // Without its form the app has nothing to ask with, so the answer stays open until the next change of consents.
    if (!request->Succeeded()) co_return;
    KVLogger::Info("ConsentsManager :: custom window xml loaded");

    XmlElement form;
    try {
        form = XmlElement::Parse(request->Text());
        // Filled before the event is raised, because `ReplyData` looks up the ids here when the
        // app answers. `ReadFormIds` finishes before the first entry is set, so a form with a bad
        // kind adds none of its ids.
        for (const auto& [id, number] : ReadFormIds(form)) consentsIdsDict_.Set(id, number);
    } catch (const Fault& fault) {
        KVLogger::Info(fmt::format("Exception during Read XML From file: {}", fault.what()));
        co_return;
    }
    std::vector<int> kinds;
    for (const auto& entry : consentsIdsDict_) kinds.push_back(entry.second);
    consentXMLReadyEvent.Raise(form, kind == ConsentType::multi, kinds);
}

std::string ConsentManager::ReplyData(const Agreements& agreements) const {
    Json::Array agreed, notAgreed;
    // A kind that the reply leaves out counts as refused here. With ids a for 0 and b for 3, and
    // only 0 agreed, a is agreed, b is not, and both are listed as changed.
    for (const auto& [id, kind] : consentsIdsDict_) (agreements.GetOr(kind) ? agreed : notAgreed).emplace_back(id);
    Json::Array changed = agreed;
    changed.insert(changed.end(), notAgreed.begin(), notAgreed.end());
    return Json(Json::Object{{"userID", userConsentId_},
                             {"appID", Quorix::GetParameter("appId")},
                             {"consentIDs", agreed},
                             {"removedIDs", Json::Array()},
                             {"changedIDs", changed},
                             {"notAgreed", notAgreed},
                             {"acceptedPrivacyPolicy", true}})
        .Dump();
}

Routine ConsentManager::SaveReply(Agreements agreements) {
    // Nothing is sent offline; the stored flag lets `ReadRequirements` send the agreement on a
    // later start, when the server asks.
    if (offlineMode_) {
        StoredSettings::SetInt("OFFLINE_CONSENT_SET", 1);
        co_return ApplyReply(agreements);
    }
    WebForm form;
    form.AddField("data", ReplyData(agreements));
    // The server expects a URL-encoded form under this type, as the only header.
    const auto request = WebRequest::Send({.url = endpoint_ + "/rest/consent/saveuser",
                                           .method = "POST",
                                           .headers = {{"content-type", "application/vnd.custom-type"}},
                                           .body = form.Body()});
    co_await request;
    if (request->Succeeded()) {
        StoredSettings::SetInt("ONLINE_CONSENT_SET", 1);
    } else {
        KVLogger::Info("error while sending reply: " + request->Error());
    }
    // The choice takes effect on the device even when the request failed, so a lost connection
    // does not leave the app without an answer.
    ApplyReply(agreements);
}

}  // namespace sdk
