/*
 * Gives scripted plays something to act on and to read back. Debug GUI controls, touches and a
 * dialog change the public fields, and the registration exposes those fields and two methods by
 * name.
 */
#include "platform/debug_gui/debug_gui.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/services/device.h"

namespace platform {

/// What the controls of bench.json act on. It shows a script what has reached it.
class ScriptBench : public Component {
public:
    int clicks = 0;
    bool accepted = false;
    std::string name;
    float pinchSpread = 0;

    void Break() { Fail("the bench broke"); }

    void Ask() {
        Device::Actions().Vibrate(200);
        // WhileAlive ties the answer to this component, as the dialog may outlast it. Any result
        // but Positive sets accepted to false.
        Device::Actions().ShowDialog("Sure?", "This is the bench.", "Yes", "No", WhileAlive(this, [this](auto result) {
                                         accepted = result == DialogResult::Positive;
                                     }));
    }

private:
    void OnFrame() override {
        const std::vector<Touch>& touches = Input::Touches();
        // Keeps the last distance once the fingers lift, so it can be read after the pinch.
        if (touches.size() == 2) pinchSpread = Distance(touches[0].position, touches[1].position);
    }

    void OnDebugGui() override {
        if (DebugGui::Button("Count", Rect(10, 600, 120, 40))) ++clicks;
        DebugGui::TextField(name, Rect(10, 660, 200, 40));
    }
};

REGISTER(ScriptBench, Component) {
    FIELDS(clicks, accepted, name, pinchSpread);
    METHODS(Break, Ask);
}

}  // namespace platform
