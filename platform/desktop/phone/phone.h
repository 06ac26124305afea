#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/desktop/phone/card.h"

namespace platform::desktop {

/// What the real computer can do for the simulated phone. Tests and play scripts leave it empty.
struct PhoneHost {
    std::function<void(const std::string& url)> openLink;  ///< Only ever called after the player has asked for it.
    std::function<void(const std::string& text)> setClipboard;
    std::function<std::string()> getClipboard;
    std::function<void(int milliseconds)> rumble;
};

/// Gives this run its phone: the device's actions, the Java classes and every `StandIn`. Call it after making the
/// engine. A second call only replaces the host.
void InstallPhone(PhoneHost host = {});

/// One call that the app made on the phone or on an outside SDK.
struct PhoneCall {
    std::string service;  ///< A Java class, or a stand-in's name.
    std::string method;
    std::vector<std::string> args;
};

/// What all parts of the simulated phone share: the answer queue, the cards on screen and the call log.
class Phone : public Referable {
public:
    static Phone& Instance();
    Phone();

    PhoneHost host;

    // ---- Answers. They run in the delivery phase of a later frame, in the order they were posted.

    /// `delay` is in seconds of real time.
    void Post(std::function<void()> answer, float delay = 0);
    /// Posts a message to the object with a name, as the Java side does.
    void PostMessage(std::string objectName, std::string method, std::string argument = {});

    // ---- Cards

    /// Puts a card in front of the others and gives its id.
    int Show(Card card);
    /// The open cards, the oldest first.
    const std::vector<Card>& Cards() const { return cards_; }
    /// An open card, to change what it shows; null once it has closed. Do not keep the pointer.
    Card* Find(int id);
    /// The newest modal card, which is the one that the player can answer; null when there is none.
    Card* Front();

    /// Closes a card as if the player had pressed one of its buttons, or the back key for `kDismissed`.
    void Answer(int id, int button);
    /// Closes a card without an answer. Does nothing when it has closed already.
    void Withdraw(int id);

    // For tests and play scripts. Each is false when the player could not have done it.

    /// Presses a button of the front card, or of any banner when no card is modal.
    bool Press(std::string_view label);
    /// Fills in the front card's field.
    bool Type(std::string_view text);
    /// Leaves the front card by the back key.
    bool Dismiss();
    /// Presses the back key: it leaves the front card, as `Dismiss` does, and with no card it reaches the app, which
    /// sees `Key::Escape` go down in the next frame and up in the one after, so that whatever the app shows full
    /// screen can close.
    void PressBack();

    // ---- Call log

    void Record(std::string_view service, std::string_view method, std::vector<std::string> args = {});
    /// The latest few thousand calls, the oldest first.
    const std::deque<PhoneCall>& Calls() const { return calls_; }
    void ForgetCalls() { calls_.clear(); }
    /// Those of one method, and of one service when that is given.
    std::vector<PhoneCall> CallsTo(std::string_view method, std::string_view service = {}) const;
    /// The whole log, one call a line: "service.method", then each argument after a space.
    std::string CallLogText() const;

private:
    struct QueuedAnswer {
        std::function<void()> run;
        float secondsLeft = 0;
    };

    void Deliver();
    void ExpireCards();

    std::vector<QueuedAnswer> queue_;
    std::vector<Card> cards_;
    std::deque<PhoneCall> calls_;
    int lastCardId_ = 0;
    int viewsAway_ = 0;  ///< The full-screen cards that the app has been told of.
};

/// Adds a part to the phone, such as the stand-in for one outside SDK. Declare it at the foot of that part's own file:
///
///     const StandIn kStore("store", [](Phone&) { Service<IStore>::Provide(std::make_shared<SimulatedStore>()); });
class StandIn {
public:
    using Installer = void (*)(Phone&);

    /// Stand-ins are installed in the order of their names, and must not use each other while they are.
    StandIn(std::string_view name, Installer install);
};

}  // namespace platform::desktop
