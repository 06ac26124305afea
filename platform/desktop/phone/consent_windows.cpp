// The phone's two consent windows. The web form is a card made from the JSON that its address answers.

#include <fmt/format.h>

#include "platform/core/json.h"
#include "platform/desktop/phone/phone.h"
#include "platform/engine.h"
#include "platform/net/web_request.h"
#include "platform/services/device.h"
#include "platform/services/java_definition.h"

namespace platform::desktop {
namespace {

constexpr const char* kSource = "Privacy";

void Tell(const char* message, std::string argument = {}) {
    Phone::Instance().PostMessage("QXConsentManager", message, std::move(argument));
}

void ShowForm(const std::string& url, const Json& page) {
    const auto answered = [url, page](const CardAnswer& answer) {
        if (answer.button != CardAnswer::kDismissed) {
            const Json choice = Json::Object{{"requiredConsents", page["requiredConsents"]},
                                             {"consentTypes", page[answer.button == 0 ? "ifAccepted" : "ifRefused"]}};
            // The page saves the choice on its server by itself.
            WebRequest::Post(url, choice.Dump(), "application/json");
            Tell("UserChooseConsent", choice.Dump());
        }
        Tell("ConsentClose");
    };
    Phone::Instance().Show({.source = kSource,
                            .title = page["title"].TextOr(""),
                            .text = page["text"].TextOr(""),
                            .buttons = {"Accept", "Refuse"},
                            .answered = answered});
}

void ShowWhenLoaded(const std::shared_ptr<WebRequest>& request) {
    if (!request->IsDone()) return Phone::Instance().Post([request] { ShowWhenLoaded(request); });
    const Json page = Json::TryParse(request->Text()).value_or(Json());
    if (request->Succeeded() && page["requiredConsents"].IsArray()) return ShowForm(request->Url(), page);
    Tell("LoadConsentFail");
    Tell("ConsentClose");
}

/// The notice comes back until it is accepted.
void ShowNotice(std::string title, std::string message, std::string accept, std::string privacy, std::string tos,
                std::string privacyUrl, std::string tosUrl) {
    const auto answered = [=](const CardAnswer& answer) {
        if (answer.button == 0) {
            Tell("NativeConsentClose");
            return Tell("ConsentClose");
        }
        ShowNotice(title, message, accept, privacy, tos, privacyUrl, tosUrl);
        if (answer.button != CardAnswer::kDismissed) Device::OpenUrl(answer.button == 1 ? privacyUrl : tosUrl);
    };
    Phone::Instance().Show(
        {.source = kSource, .title = title, .text = message, .buttons = {accept, privacy, tos}, .answered = answered});
}

const StandIn kConsentWindows("consent windows", [](Phone&) {
    JavaDefinition::Of("com.yarvo.webview.WebViewConsent")
        .Static("SetInitialPopup",
                [](bool isInitial) {
                    Phone::Instance().Record(kSource, "SetInitialPopup", {isInitial ? "True" : "False"});
                })
        .Static("Show",
                [](std::string url, float timeout) {
                    Phone::Instance().Record(kSource, "Show", {url, fmt::format("{}", timeout)});
                    ShowWhenLoaded(WebRequest::Get(url, timeout));
                })
        .Static("ShowNativePopup", [](std::string title, std::string message, std::string accept, std::string privacy,
                                      std::string tos, std::string privacyUrl, std::string tosUrl) {
            Phone::Instance().Record(kSource, "ShowNativePopup",
                                     {title, message, accept, privacy, tos, privacyUrl, tosUrl});
            ShowNotice(title, message, accept, privacy, tos, privacyUrl, tosUrl);
        });
});

}  // namespace
}  // namespace platform::desktop
