#include "platform/desktop/phone/phone.h"

#include <algorithm>
#include <map>

#include "platform/input/input_feed.h"
#include "platform/scene/engine_loop.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/services/java_definition.h"

namespace platform::desktop {
namespace {

constexpr size_t kCallLogSize = 4096;

/// Filled by static constructors, and the same for every run.
std::multimap<std::string_view, StandIn::Installer>& StandIns() {
    // A function-local static is built on first use, so a StandIn in another source file can
    // register whatever order the static constructors run in.
    static std::multimap<std::string_view, StandIn::Installer> standIns;
    return standIns;
}

void RecordJavaCall(const std::string& className, std::string_view method, const JavaArray& args) {
    std::vector<std::string> texts;
    for (const JavaValue& argument : args) texts.push_back(argument.ToString());
    Phone::Instance().Record(className, method, std::move(texts));
}

}  // namespace

StandIn::StandIn(std::string_view name, Installer install) { StandIns().emplace(name, install); }

void InstallPhone(PhoneHost host) {
    static RunLocal<bool> installed;
    Phone& phone = Phone::Instance();
    phone.host = std::move(host);
    if (std::exchange(*installed, true)) return;
    for (const auto& [name, install] : StandIns()) install(phone);
    JavaDefinition::SetObserver(RecordJavaCall);
}

Phone& Phone::Instance() {
    static RunLocal<Phone> instance;
    return *instance;
}

Phone::Phone() { Engine::On(Phase::Deliver).Subscribe(this, &Phone::Deliver); }

void Phone::Post(std::function<void()> answer, float delay) { queue_.push_back({std::move(answer), delay}); }

void Phone::PostMessage(std::string objectName, std::string method, std::string argument) {
    Post([=] { SendMessage(objectName, method, argument); });
}

void Phone::Deliver() {
    ExpireCards();
    std::vector<QueuedAnswer> due;
    // The queue is emptied before anything runs. Answers still waiting go back in their old order,
    // and those posted by a due answer wait for the next delivery. A delay of 0.5 with frames of
    // 0.2 leaves 0.3, 0.1 and then -0.1, so it runs in the third.
    for (QueuedAnswer& answer : std::exchange(queue_, {})) {
        answer.secondsLeft -= Time::RealDelta();
        (answer.secondsLeft <= 0 ? due : queue_).push_back(std::move(answer));
    }
    for (const QueuedAnswer& answer : due) Engine::Guard("an answer of the phone", answer.run);
}

void Phone::ExpireCards() {
    // Answer erases from cards_, so the ids are gathered first and the cards closed after the
    // loop.
    std::vector<int> expired;
    for (Card& card : cards_) {
        if (card.secondsLeft && (*card.secondsLeft -= Time::RealDelta()) <= 0) expired.push_back(card.id);
    }
    for (const int id : expired) Answer(id, CardAnswer::kDismissed);
}

int Phone::Show(Card card) {
    card.id = ++lastCardId_;
    if (card.style == CardStyle::FullScreen) {
        // Two views opened together count 0 to 1, which pauses, and 1 to 2, which does not; the
        // engine resumes when the count is back at 0.
        Post([this] {
            if (viewsAway_++ == 0) Engine::SetPaused(true);
        });
    }
    return cards_.emplace_back(std::move(card)).id;
}

Card* Phone::Find(int id) {
    const auto found = std::ranges::find(cards_, id, &Card::id);
    return found == cards_.end() ? nullptr : &*found;
}

Card* Phone::Front() {
    const auto found = std::find_if(cards_.rbegin(), cards_.rend(), [](const Card& card) { return card.IsModal(); });
    return found == cards_.rend() ? nullptr : &*found;
}

void Phone::Answer(int id, int button) {
    Card* card = Find(id);
    if (!card) return;
    const CardAnswer answer{button, card->field ? card->field->text : ""};
    // The callback and the field's text are taken out before Withdraw destroys the card. Withdraw
    // also comes before the Post, so for a full-screen card the step that may resume the engine
    // runs ahead of the callback.
    const auto answered = std::move(card->answered);
    Withdraw(id);
    if (answered) Post([answered, answer] { answered(answer); });
}

void Phone::Withdraw(int id) {
    const Card* card = Find(id);
    if (!card) return;
    if (card->style == CardStyle::FullScreen) {
        Post([this] {
            if (--viewsAway_ == 0) Engine::SetPaused(false);
        });
    }
    std::erase_if(cards_, [id](const Card& each) { return each.id == id; });
}

bool Phone::Press(std::string_view label) {
    const Card* front = Front();
    for (const Card& card : cards_) {
        const auto button = std::ranges::find(card.buttons, label);
        if ((front && &card != front) || button == card.buttons.end()) continue;
        // The position of the label is the answer: the third of three buttons gives 2. Answer
        // erases the card, which invalidates the loop's references, so the return must follow
        // directly.
        Answer(card.id, static_cast<int>(button - card.buttons.begin()));
        return true;
    }
    return false;
}

bool Phone::Type(std::string_view text) {
    Card* card = Front();
    if (!card || !card->field) return false;
    card->field->text = text;
    return true;
}

bool Phone::Dismiss() {
    const Card* card = Front();
    if (!card) return false;
    Answer(card->id, CardAnswer::kDismissed);
    return true;
}

void Phone::PressBack() {
    if (Dismiss()) return;
    InputFeed::SetKey(Key::Escape, true);
    Post([] { InputFeed::SetKey(Key::Escape, false); });
}

void Phone::Record(std::string_view service, std::string_view method, std::vector<std::string> args) {
    if (calls_.size() == kCallLogSize) calls_.pop_front();
    calls_.push_back({std::string(service), std::string(method), std::move(args)});
}

std::vector<PhoneCall> Phone::CallsTo(std::string_view method, std::string_view service) const {
    std::vector<PhoneCall> found;
    std::ranges::copy_if(calls_, std::back_inserter(found), [&](const PhoneCall& call) {
        return call.method == method && (service.empty() || call.service == service);
    });
    return found;
}

std::string Phone::CallLogText() const {
    std::string text;
    for (const PhoneCall& call : calls_) {
        text += call.service + '.' + call.method;
        for (const std::string& arg : call.args) text += ' ' + arg;
        text += '\n';
    }
    return text;
}

}  // namespace platform::desktop
