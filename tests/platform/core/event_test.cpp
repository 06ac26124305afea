/*
 * Checks that events and weak references stay correct when subscribers, or the event itself, go
 * away in the middle of a call. Listeners append what they hear to a string, so one comparison
 * covers both the order and the number of calls.
 */
#include "platform/core/event.h"

#include <gmock/gmock.h>

#include "platform/core/fault.h"

namespace platform {
namespace {

struct Listener : Referable {
    void Hear(int value) { heard += std::to_string(value); }
    void Nod() { heard += '.'; }
    std::string heard;
};

struct INamed {
    virtual ~INamed() = default;
};
struct NamedListener : INamed, Listener {};

TEST(Ref, ReadsAsAbsentOnceItsTargetIsGoneEvenWhenItsSlotIsReused) {
    auto first = std::make_unique<NamedListener>();
    const Ref<Listener> ref = first.get();
    // INamed does not derive from Referable and is a different base of the object, yet both
    // references must count as the same target.
    const Ref<INamed> face = static_cast<INamed*>(first.get());
    EXPECT_TRUE(ref == face);
    EXPECT_EQ(face.As<Listener>().Get(), first.get());

    first.reset();
    Listener second;
    EXPECT_FALSE(ref);
    EXPECT_FALSE(face);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(ref != Ref<Listener>(second));
    EXPECT_THROW(ref->Nod(), Fault);
}

TEST(Event, CallsInOrderAndUnsubscribesOneCopy) {
    Event<int> event;
    Listener listener, other;
    event.Subscribe(&listener, &Listener::Hear);
    event.Subscribe(&listener, &Listener::Nod);
    event.Subscribe(&listener, &Listener::Hear);
    event.SubscribeUnique(&listener, &Listener::Nod);
    event.Raise(1);
    event.Unsubscribe(&other, &Listener::Hear);
    event.Unsubscribe(&listener, &Listener::Hear);
    event.Raise(2);
    // The first raise gives "1.1", as the second Nod was not added. Unsubscribe then removes the
    // last Hear, which leaves Hear before Nod and adds "2.".
    EXPECT_EQ(listener.heard, "1.12.");
}

TEST(Event, RaisesOverASnapshotButSkipsTheDestroyed) {
    auto event = std::make_unique<Event<int>>();
    auto doomed = std::make_unique<Listener>();
    Listener meddler, leaver, joiner;
    event->Subscribe(&meddler, [&](int value) {
        if (value != 1) return;
        event->Unsubscribe(&leaver, &Listener::Hear);
        event->Subscribe(&joiner, &Listener::Hear);
        doomed.reset();
        event->Raise(2);
        // The outer raise is still running here, so it must not touch the event afterwards. It
        // goes on to leaver from its snapshot, passes over doomed and never reaches joiner.
        event.reset();
    });
    event->Subscribe(doomed.get(), &Listener::Hear);
    event->Subscribe(&leaver, &Listener::Hear);
    event->Raise(1);
    EXPECT_EQ(leaver.heard, "1");
    EXPECT_EQ(joiner.heard, "2");
}

TEST(Event, AHandlerMayUnsubscribeOrDestroyItsOwnSubscriber) {
    struct Quitter : Listener {
        Event<int>* event = nullptr;
        std::unique_ptr<Quitter>* holder = nullptr;
        void Leave(int value) {
            Hear(value);
            event->Unsubscribe(this, &Quitter::Leave);
        }
        void Vanish() { holder->reset(); }
    };
    Event<int> event;
    auto quitter = std::make_unique<Quitter>();
    quitter->event = &event;
    quitter->holder = &quitter;
    Listener after;
    event.Subscribe(quitter.get(), &Quitter::Leave);
    event.Subscribe(&after, &Listener::Hear);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(quitter->heard, "1");

    event.Subscribe(quitter.get(), &Quitter::Vanish);
    event.Subscribe(quitter.get(), &Quitter::Leave);
    // Vanish destroys the subscriber while its own handler runs; the Leave waiting behind it must
    // be skipped, and neither entry counts afterwards.
    event.Raise(3);
    EXPECT_FALSE(quitter);
    EXPECT_EQ(after.heard, "123");
    EXPECT_EQ(event.HandlerCount(), 1);
}

}  // namespace
}  // namespace platform
