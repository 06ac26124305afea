// The share chooser, the apps that take a share directly, the social plugin's Twitter manager and share intent, and
// the web view.

#include "platform/desktop/phone/phone.h"
#include "platform/services/java_definition.h"

namespace platform::desktop {
namespace {

constexpr const char* kIntent = "android.content.Intent";
// Each of these two is the value of an Intent constant and also the name of the field that
// putExtra writes, which lets startActivity find the extra again.
constexpr const char* kSubjectExtra = "android.intent.extra.SUBJECT";
constexpr const char* kTextExtra = "android.intent.extra.TEXT";

// The card has one button and no callback, so the app gets no answer when it closes; being full
// screen, it has Phone pause the engine meanwhile.
void ShowView(std::string source, std::string title, std::string text) {
    Phone::Instance().Show(
        {.source = source, .style = CardStyle::FullScreen, .title = title, .text = text, .buttons = {kBackToGame}});
}

void ShowShare(std::string source, const std::string& subject, std::string text) {
    ShowView(std::move(source), subject.empty() ? "The game shared a message" : subject, std::move(text));
}

/// Makes a method that keeps its argument in a field, and answers the intent as Android's setters do.
auto Setter(const char* field) {
    // Captures the pointer, not the text, so the characters must live as long as the method. The
    // literals do; putExtra calls its setter at once, while its own string still exists.
    return [field](JavaObject self, std::string value) {
        self.Set(field, value);
        return self;
    };
}

void DefineChooser() {
    // createChooser is static, so its first argument is the intent to be sent. It stores the title
    // there and gives that same intent back, not a wrapping one, and startActivity then finds the
    // title and the extras in one object.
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
        // After putExtra with subject "Hi" and text "Look" and a chooser titled "Share", the
        // card's source is "Share", its title "Hi" and its text "Look". The action and the type
        // are not consulted.
        ShowShare(intent.Get<std::string>("title"), intent.Get<std::string>(kSubjectExtra),
                  intent.Get<std::string>(kTextExtra));
    });
}

void DefineDirectShares() {
    // For a text with a picture, the share's own title becomes the card's source, and its subject
    // the card's title. Pictures and the Twitter keys are taken as arguments and not used.
    JavaDefinition::Of(Java::kUtilitiesClass)
        .Method("shareTextAndPicture", [](JavaObject, std::string subject, std::string text, std::string title,
                                          std::string /*picture*/) { ShowShare(title, subject, text); })
        .Method("shareViaWhatsApp", [](JavaObject, std::string text) { ShowShare("WhatsApp", "", text); })
        .Method("shareViaSMS", [](JavaObject, std::string text) { ShowShare("Messages", "", text); })
        .Method("ShowTweetComposer", [](JavaObject, std::string text, std::string /*picture*/, std::string /*key*/,
                                        std::string /*secret*/) { ShowShare("Twitter", "", text); });
}

/// The social plugin's Twitter manager. The phone holds one Twitter account, which logs in without asking unless a test
/// sets `refusesLogin`; `failsPosting` makes each post fail. Its answers go to the listener object by name, "1" for
/// success.
void DefineTwitter(Phone& phone) {
    constexpr const char* kManager = "com.korvane.social.twitter.TwitterManager";
    // Held by value in the methods below, as they outlive this function. The message is posted, so
    // the listener hears after the Java call has returned.
    const auto tell = [](JavaObject self, const char* method, bool succeeded) {
        Phone::Instance().PostMessage(self.Get<std::string>("listener"), method, succeeded ? "1" : "0");
    };
    JavaDefinition::Of(kManager)
        .Field("listener", std::string())
        .Field("initialized", false)
        .Field("authenticated", false)
        .StaticField("shared", JavaValue())
        .StaticField("refusesLogin", false)
        .StaticField("failsPosting", false)
        .Static("instance",
                [] {
                    // One manager is made on the first call and shared from then on, so its
                    // listener and its two flags carry over between calls.
                    JavaClass manager(kManager);
                    if (manager.GetStatic<JavaValue>("shared").IsNull()) manager.SetStatic("shared", manager.New());
                    return manager.GetStatic<JavaObject>("shared");
                })
        .Method("setListener", [](JavaObject self, std::string name) { self.Set("listener", name); })
        .Method("isInitialized", [](JavaObject self) { return self.Get<bool>("initialized"); })
        .Method("isAuthenticated", [](JavaObject self) { return self.Get<bool>("authenticated"); })
        .Method("init",
                [&phone, tell](JavaObject self, std::string /*key*/, std::string /*secret*/) {
                    phone.Record("Twitter", "init");
                    // The flag is set before the answer is posted, so a listener that asks
                    // isInitialized on hearing it gets true.
                    self.Set("initialized", true);
                    tell(self, "onTwitterInitialized", true);
                })
        .Method("authenticate",
                [&phone, tell](JavaObject self) {
                    phone.Record("Twitter", "authenticate");
                    // Read at each login, so a test can change it between two. A refused login
                    // also clears an earlier successful one.
                    const bool refused = JavaClass(kManager).GetStatic<bool>("refusesLogin");
                    self.Set("authenticated", !refused);
                    tell(self, "onTwitterAuthComplete", !refused);
                })
        .Method("postStatusUpdateWithAuthCheck",
                [&phone, tell](JavaObject self, std::string status, std::string /*picture*/) {
                    phone.Record("Twitter", "postStatusUpdateWithAuthCheck", {status});
                    tell(self, "onTwitterPostingComplete", !JavaClass(kManager).GetStatic<bool>("failsPosting"));
                });
    JavaDefinition::Of("com.korvane.social.ShareIntent")
        .Static("share", [&phone](std::string title, std::string text, std::string picture, std::string filter) {
            // The log takes the filter before the picture, and of the picture notes just whether
            // there was one.
            phone.Record("ShareIntent", "share", {title, text, filter, picture.empty() ? "" : "picture"});
            ShowShare(title, "", text);
        });
}

const StandIn kSharing("sharing", [](Phone& phone) {
    DefineChooser();
    DefineDirectShares();
    DefineTwitter(phone);
    // The address is shown as the card's text; no page is loaded, and the object passed first is
    // not used.
    JavaDefinition::Of("com.yarvo.webview.WebViewKalderPlugin").Static("Call", [](JavaObject, std::string url) {
        ShowView("Web view", "The game opened a page", url);
    });
});

}  // namespace
}  // namespace platform::desktop
