/*
 * Checks when component hooks run and what they may do, mostly by comparing a text journal with
 * the expected order. A Witness appends its object's name and the hook to the journal that all
 * witnesses share, and Journal hands out that text and empties it, so each comparison covers just
 * what happened since the last one. Further tests cover faults, delayed destruction, lookups,
 * messages and transforms.
 */
#include "tests/support/engine_test.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Writes each of its hooks into a shared journal, then does what the test has asked for that hook.
class Witness : public Component {
public:
    static inline RunLocal<std::string> journal;
    // Actions by hook name, such as "frame"; a hook without an entry is only noted.
    std::map<std::string, std::function<void()>> on;

    void Greet(const std::string& text) { Note(text); }

private:
    void Note(const std::string& hook) {
        *journal += Owner().Name() + '.' + hook + ' ';
        // Runs after the note is written, so the entry stands even if the action destroys this
        // object or throws.
        if (on.contains(hook)) on[hook]();
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnFrame() override { Note("frame"); }
    void OnAfterFrame() override { Note("after"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationQuit() override { Note("quit"); }
};
// Registers Greet by name, which is how SendMessage reaches it.
REGISTER(Witness, Component) { METHODS(Greet); }

class Lifecycle : public EngineTest {
protected:
    static std::string Journal() { return std::exchange(*Witness::journal, {}); }
    static Witness& Make(const char* name, Ref<Object> parent = nullptr) {
        return Object::Create(name, parent).Add<Witness>();
    }
};

// Marks two places in the frame where a routine goes on: the first wait ends between the frame and
// after hooks, the second once drawing is done.
Routine NoteWaits() {
    co_await NextFrame();
    *Witness::journal += "routine ";
    co_await EndOfFrame();
    *Witness::journal += "end ";
}

TEST_F(Lifecycle, AFrameRunsInOrder) {
    Witness& a = Make("a");
    EXPECT_EQ(Journal(), "a.create a.enable ");
    Engine::On(Phase::Draw).Subscribe(this, [] { *Witness::journal += "draw "; });
    a.StartRoutine(NoteWaits());
    // This destruction is deferred: the object still goes through the whole frame and is disabled
    // and destroyed at its end.
    a.Owner().Destroy();
    // A frame of 0.05 seconds holds two physics steps, hence the doubled "a.step".
    engine->RunFrame(0.05);
    EXPECT_EQ(Journal(), "a.first a.step a.step a.frame routine a.after draw end a.disable a.destroy ");
}

TEST_F(Lifecycle, HooksWaitForTheFirstActivationAndRespectTheSwitch) {
    Object& parent = Object::Create("parent");
    parent.SetActive(false);
    Witness& a = Make("a", parent);
    // A disabled component is still created with its object but not enabled, while "never" sits on
    // an inactive object and hears nothing at all.
    Make("b", parent).SetEnabled(false);
    Make("never", parent).Owner().SetActive(false);
    RunFrames();
    EXPECT_EQ(Journal(), "");

    parent.SetActive(true);
    EXPECT_EQ(Journal(), "a.create a.enable b.create ");
    a.SetEnabled(false);
    a.SetEnabled(true);
    // With time at a standstill no physics step is due, even in a frame of one second, but the
    // frame hooks still run.
    Time::SetScale(0);
    engine->RunFrame(1);
    EXPECT_EQ(Journal(), "a.disable a.enable a.first a.frame a.after ");
    engine->Shutdown();
    // Quit reaches both created witnesses before anything is torn down. Since b was never enabled,
    // it is destroyed without a disable.
    EXPECT_EQ(Journal(), "a.quit b.quit a.disable a.destroy b.destroy ");
}

TEST_F(Lifecycle, AnyHookMayDestroyItsOwnObjectOrItsParent) {
    for (const char* hook : {"first", "step", "frame", "after", "disable", "destroy"}) {
        Object& parent = Object::Create("parent");
        const Ref<Witness> a = Make("a", parent), b = Make("b", parent);
        // The second call also takes b, the sibling, while a hook of a is still running.
        a->on[hook] = [&parent, self = a.Get()] {
            self->Owner().DestroyNow();
            parent.DestroyNow();
        };
        // Asks for the end of a in this frame, so that the disable and destroy rounds get their
        // hook called as well. The 0.03 seconds leave room for a physics step, which the "step"
        // round needs.
        a->Owner().Destroy();
        engine->RunFrame(0.03);
        EXPECT_FALSE(a || b) << hook;
        const std::string journal = Journal();
        // Equal first and last positions mean that the entry occurs no more than once; the next
        // check makes sure that it occurs at all.
        EXPECT_EQ(journal.find("a.destroy"), journal.rfind("a.destroy")) << hook;
        EXPECT_THAT(journal, testing::AllOf(HasSubstr("a.destroy"), HasSubstr("b.destroy"))) << hook;
    }
    EXPECT_TRUE(Find::Roots().empty());
}

TEST_F(Lifecycle, AFaultIsCountedWithItsPathAndTheFrameGoesOn) {
    Witness& a = Make("a", Object::Create("parent"));
    Make("b");
    // Using an empty Ref throws. The fault ends only this one hook call: b still gets its frame,
    // and a still gets its after hook.
    a.on["frame"] = [] { Ref<Object>()->Destroy(); };
    RunFrames();
    EXPECT_THAT(Journal(), HasSubstr("a.frame b.frame a.after"));
    EXPECT_THAT(TakeFaults(), ElementsAre("Witness on 'parent/a': an absent Ref<platform::Object> was used"));
    // Taking the faults does not reset their count.
    EXPECT_EQ(Engine::FaultCount(), 1);
}

TEST_F(Lifecycle, DelayedDestructionFollowsGameTime) {
    const Ref<Object> object = Object::Create("a");
    object->Destroy(1);
    Time::SetScale(0.5f);
    // At half speed 1.9 real seconds are 0.95 of game time, short of the delay of 1; another 0.2
    // brings it to 1.05.
    RunSeconds(1.9);
    EXPECT_TRUE(object);
    RunSeconds(0.2);
    EXPECT_FALSE(object);
}

TEST_F(Lifecycle, LookupsAndMessagesSeeOnlyActiveObjects) {
    Object& root = Object::Create("root");
    Witness& hidden = Make("a", root);
    Witness& shown = Make("a", root);
    hidden.Owner().SetActive(false);
    // A template holds a Witness too, but it is no object of the scene: the lookup that includes
    // inactive ones must find two, not three.
    Templates::FromJson(Json::Parse(R"({"name": "a", "components": {"Witness": {}}})"));
    // Throws away the notes made while setting up.
    Journal();

    EXPECT_EQ(Find::First<Witness>().Get(), &shown);
    EXPECT_EQ(Find::First<Witness>(Include::Inactive).Get(), &hidden);
    EXPECT_EQ(Find::All<Component>(Include::Inactive).size(), 2u);
    EXPECT_EQ(root.GetInChildren<Witness>().Get(), &shown);
    // Two children share this path; the inactive one is passed over although it was made first.
    EXPECT_EQ(Find::Named("root/a").Get(), &shown.Owner());
    EXPECT_TRUE(SendMessage("a", "Greet", "hello"));
    EXPECT_FALSE(SendMessage("nobody", "Greet", "hello"));
    EXPECT_EQ(Journal(), "a.hello ");

    // A number does not pass for text: the call ends in a fault instead of reaching Greet.
    SendMessage("a", "Greet", 7);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("expected text, found int")));
}

TEST_F(Lifecycle, TransformsComposeAndReparentingKeepsTheWorldPose) {
    Object& parent = Object::Create("parent");
    Object& child = Object::Create("child", parent);
    child.SetLocalPosition({0, 0, 1});
    const uint32_t version = child.PoseVersion();
    // The child is 1 ahead of its parent. The scale makes this 2 and the turn points it along +x,
    // so it stands at 10 + 2 = 12. Its pose version changes although only the parent was touched.
    parent.SetPose({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    EXPECT_NE(child.PoseVersion(), version);
    EXPECT_EQ(child.Position(), Vector3(12, 0, 0));
    // The point is 2 beyond the child, which the inherited scale of 2 turns back into 1 ahead.
    EXPECT_EQ(child.InverseTransformPoint({14, 0, 0}), Vector3(0, 0, 1));

    child.SetParent(nullptr);
    EXPECT_EQ(child.LocalPosition(), Vector3(12, 0, 0));
    EXPECT_EQ(child.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(child.Forward(), Vector3::Right());
    // The parent now hangs below its former child, so the next call would close a loop and must be
    // refused.
    parent.SetParent(child);
    EXPECT_THROW(child.SetParent(parent), Fault);
}

}  // namespace
}  // namespace platform
