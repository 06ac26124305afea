/*
 * Small helpers that read the engine's screen, cameras and options, or convert values and text.
 * Apart from the editor flag, which is cached for a run, nothing here keeps state of its own
 * between calls. Input that cannot be used tends to give a fallback value, such as -1, null or
 * white.
 */
#include "common/shared_util.h"

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/services/device.h"

namespace common {

Routine SharedUtil::WaitForFrames(int waitFrames) {
    for (int i = 0; i < waitFrames; ++i) co_await EndOfFrame();
}

Routine SharedUtil::WaitForSecondsRealTime(float waitSeconds) {
    if (waitSeconds > 0) co_await RealSeconds(waitSeconds);
}

bool SharedUtil::IsInEditor() {
    static RunLocal<std::optional<bool>> isEditor;
    if (!*isEditor) *isEditor = Engine::Options().editor;
    return **isEditor;
}

void SharedUtil::SwitchAutorotationState(bool state) { Screen::SetAutoRotation(state); }

Ref<Camera> SharedUtil::GetCameraWithTag(std::string_view tag) {
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera->Owner().Tag() == tag) return camera;
    }
    return nullptr;
}

float SharedUtil::ScreenWorldWidth(const Ref<Camera>& camera) {
    if (!camera) Log::Warning("Camera is null");
    // The orthographic size is half the visible height: size 5 at aspect 1.5 gives 2 * 5 * 1.5 =
    // 15.
    return camera && camera->orthographic ? 2 * camera->orthographicSize * Screen::Aspect() : -1;
}

Vector3 SharedUtil::TranslatePointerPosition(const Camera& camera, Vector3 pointer) {
    return camera.ScreenToWorldPoint(pointer).WithZ(camera.Owner().Position().z + 1);
}

bool SharedUtil::Contains(const Rect& rect, Vector2 position) {
    // A negative width or height puts the far edge below the near one, so `min > max` lets that
    // axis pass.
    const auto within = [](float value, float min, float max) { return min > max || (value >= min && value <= max); };
    return within(position.x, rect.x, rect.XMax()) && within(position.y, rect.y, rect.YMax());
}

std::string SharedUtil::ColorToString(Color color) {
    return Join(std::array{color.r, color.g, color.b}, std::string(1, separator));
}

Color SharedUtil::ColorFromString(std::string_view serial) {
    std::vector<std::string> parts = Split(serial, separator);
    // Makes the three indexes below valid for a text with too few parts, and drops parts past the
    // third.
    parts.resize(3);
    const std::optional<float> r = TryParseFloat(parts[0]), g = TryParseFloat(parts[1]), b = TryParseFloat(parts[2]);
    return r && g && b ? Color(*r, *g, *b) : Color::White();
}

std::string SharedUtil::Wrap(std::string_view text, int textWidth) {
    const std::u32string characters = DecodeUtf8(text);
    if (textWidth < 1 || Count(characters) <= textWidth) return std::string(text);

    std::string wrapped;
    for (std::u32string_view rest = characters; !rest.empty();) {
        std::u32string_view line = rest.substr(0, textWidth);
        const size_t lastSpace = line.rfind(U' ');
        // A line shorter than the width is the end of the text and stays whole. A space at index 0
        // is no place to break: the line would be empty and `rest` would never shrink. With width
        // 3, "ab cd" gives "ab" and then " cd".
        if (Count(line) == textWidth && lastSpace > 0) line = line.substr(0, lastSpace);
        wrapped += EncodeUtf8(line) + '\n';
        rest.remove_prefix(line.size());
    }
    return wrapped;
}

bool SharedUtil::IsScreenLargerThan(int longSide, int shortSide) {
    // Comparing long side with long and short with short makes the result the same in portrait and
    // landscape.
    return Max(Screen::Width(), Screen::Height()) > longSide && Min(Screen::Width(), Screen::Height()) > shortSide;
}

std::optional<float> SharedUtil::IosMajorVersion() {
    return TryParseFloat(Replace(Device::Facts().OperatingSystem(), "iPhone OS ", "").substr(0, 1));
}

int SharedUtil::RandomIdOffset() { return Random::Range(0, 1'000'000); }

}  // namespace common
