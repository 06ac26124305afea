// The share chooser, the apps that take a share directly, and the web view.

#include "platform/desktop/phone/phone.h"
#include "platform/services/java_definition.h"

namespace platform::desktop {
namespace {

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kSubjectExtra = "android.intent.extra.SUBJECT";
constexpr const char* kTextExtra = "android.intent.extra.TEXT";

void ShowView(std::string source, std::string title, std::string text) {
    Phone::Instance().Show(
        {.source = source, .style = CardStyle::FullScreen, .title = title, .text = text, .buttons = {kBackToGame}});
}

void ShowShare(std::string source, const std::string& subject, std::string text) {
    ShowView(std::move(source), subject.empty() ? "The game shared a message" : subject, std::move(text));
}

/// Makes a method that keeps its argument in a field, and answers the intent as Android's setters do.
auto Setter(const char* field) {
    return [field](JavaObject self, std::string value) {
        self.Set(field, value);
        return self;
    };
}

void DefineChooser() {
    JavaDefinition::Of(kIntent)
        .StaticField("ACTION_SEND", "android.intent.action.SEND")
        .StaticField("EXTRA_SUBJECT", kSubjectExtra)
        .StaticField("EXTRA_TEXT", kTextExtra)
        .Field("action")
        .Field("type")
        .Field("title")
        .Field(kSubjectExtra)
        .Field(kTextExtra)
        .Method("setAction", Setter("action"))
        .Method("setType", Setter("type"))
        .Method("putExtra", [](JavaObject self, std::string extra,
                               std::string value) { return Setter(extra.c_str())(self, value); })
        .Static("createChooser", Setter("title"));
    JavaDefinition::Of("com.korvane.MainActivity").Method("startActivity", [](JavaObject, JavaObject intent) {
        ShowShare(intent.Get<std::string>("title"), intent.Get<std::string>(kSubjectExtra),
                  intent.Get<std::string>(kTextExtra));
    });
}

void DefineDirectShares() {
    JavaDefinition::Of(Java::kUtilitiesClass)
        .Method("shareTextAndPicture", [](JavaObject, std::string subject, std::string text, std::string title,
                                          std::string /*picture*/) { ShowShare(title, subject, text); })
        .Method("shareViaWhatsApp", [](JavaObject, std::string text) { ShowShare("WhatsApp", "", text); })
        .Method("shareViaSMS", [](JavaObject, std::string text) { ShowShare("Messages", "", text); })
        .Method("ShowTweetComposer", [](JavaObject, std::string text, std::string /*picture*/, std::string /*key*/,
                                        std::string /*secret*/) { ShowShare("Twitter", "", text); });
}

const StandIn kSharing("sharing", [](Phone&) {
    DefineChooser();
    DefineDirectShares();
    JavaDefinition::Of("com.yarvo.webview.WebViewKalderPlugin").Static("Call", [](JavaObject, std::string url) {
        ShowView("Web view", "The game opened a page", url);
    });
});

}  // namespace
}  // namespace platform::desktop
