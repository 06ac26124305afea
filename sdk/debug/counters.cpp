/*
 * Draws small text boxes over the game, one with frame rates and one with the memory size, each
 * placed and switched by remote parameters. The Counter base handles set-up, layout, drawing and
 * the tap area, and calls the virtual UpdateParameters, Reset and Show of the concrete counters.
 * Set-up reads the parameters if the SDK is ready, and a configuration change reads them again.
 * FPSCounter counts frames in OnFrame while a separate routine turns the count into samples, so
 * both must run for its figures to move. MemoryCounter has a routine of its own that refreshes the
 * text.
 */
#include "sdk/debug/counters.h"

#include <algorithm>

#include "platform/core/scoped_flag.h"
#include "platform/core/text.h"
#include "platform/debug_gui/debug_gui.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/services/device.h"
#include "sdk/crosspromo/yarvo_more_games_window_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/device_info.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/parameter_keys.h"
#include "sdk/foundation/qx_providers_manager.h"

namespace sdk {
namespace {

using Code = ParameterValues::QX_COUNTER_POS;
/// In the order of `DisplayPositionEnum`.
constexpr std::array<std::string_view, 9> kPositionCodes{Code::TOP_LEFT,    Code::TOP_CENTER,    Code::TOP_RIGHT,
                                                         Code::MIDDLE_LEFT, Code::MIDDLE_CENTER, Code::MIDDLE_RIGHT,
                                                         Code::BOTTOM_LEFT, Code::BOTTOM_CENTER, Code::BOTTOM_RIGHT};

// Set by FPSCounter::Initialize and read through Instance() by the static methods, which, apart
// from ShowFPS, do nothing while it is empty.
RunLocal<Ref<FPSCounter>> fpsCounter;

std::string Describe(Rect rect) {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", rect.x, rect.y, rect.width, rect.height);
}

}  // namespace

// ---- TouchArea

void TouchArea::SetAreaToMonitor(float x, float y, float width, float height) {
    Initialize({x, y, width, height});
    KVLogger::Info("SetMonitoredArea: " + Describe(monitoredArea), LogPriority::Low);
}

void TouchArea::Initialize(Rect areaToMonitor) {
    // Only a rectangle with both sides zero is refused. Until a first one is accepted,
    // initialized_ stays false and OnFrame ignores input.
    if (areaToMonitor.width == 0 && areaToMonitor.height == 0) return;
    monitoredArea = areaToMonitor;
    initialized_ = true;
}

// Touches count y upwards and the GUI counts it downwards: on a screen 1080 high, a touch at y
// 1000 becomes 80.
Vector2 TouchArea::GetPosition4GUI(Vector2 position) { return {position.x, Screen::Size().y - position.y}; }

void TouchArea::OnFrame() {
    if (!initialized_) return;
    const auto released = [this](Vector2 position) {
        position4GUI_ = GetPosition4GUI(position);
        if (monitoredArea.Contains(position4GUI_)) OnAreaTouchUp();
    };
    // While there are touches the mouse is not looked at, so one lift can't be reported by both
    // branches in the same frame. Several fingers lifted together inside the area raise the event
    // once each.
    if (!Input::Touches().empty()) {
        for (const Touch& touch : Input::Touches()) {
            if (touch.phase == TouchPhase::Ended) released(touch.position);
        }
    } else if (Input::WentUp(Key::MouseLeft)) {
        released(Input::MousePosition());
    }
}

void TouchArea::OnAreaTouchUp() {
    KVLogger::Info("Touch up on " + Owner().Name() + ". Area: " + Describe(monitoredArea), LogPriority::Low);
    AreaTouchUpEvent.Raise();
}

// ---- Counter

void Counter::OnCreate() {
    // The call is virtual, so an FPSCounter runs its own set-up here, which then calls this
    // class's.
    if (!isInitialized_) Initialize();
}

void Counter::Initialize() {
    // isInitialized_ becomes true only at the end, so initializing_ has to stop re-entry:
    // UpdateParameters below may call Show, which calls Initialize again.
    if (isInitialized_ || initializing_) return;
    const ScopedFlag busy(initializing_);
    // The touch area and the screen size must be in place before UpdateParameters, because Show
    // uses touchArea_ without a null check and the layout multiplies by screenSize_.
    touchArea_ = Owner().Add<TouchArea>();
    touchArea_->Disable();
    // Reset is virtual, so a tap runs the concrete counter's override.
    touchArea_->AreaTouchUpEvent.Subscribe(this, &Counter::Reset);
    orientation_ = Screen::Orientation();
    GetScreenSize();
    if (Quorix::IsQuorixReady()) UpdateParameters();
    IMediationHost::ConfigurationWasChangedEvent->Subscribe(this, &Counter::UpdateParameters);
    SetCounterStyle();
    isInitialized_ = true;
}

void Counter::GetScreenSize() {
    screenSize_ = Screen::Size();
    KVLogger::Info(fmt::format("GetScreenSize: {}, {}", screenSize_.x, screenSize_.y), LogPriority::Low);
}

void Counter::SetCounterStyle() {
    counterStyle_ = GuiStyle{.fontSize = DeviceInfo::GetFontSizeForGUI(),
                             .textColor = Color::White(),
                             .background = counterColor_.WithAlpha(counterOpacity_),
                             .alignment = Anchor::Top,
                             .richText = true};
}

void Counter::Show() {
    if (!isInitialized_) Initialize();
    Reset();
    RecalculateScreen();
    show = true;
    touchArea_->Enable();
}

void Counter::Hide() {
    show = false;
    // Unlike Show, this does not force the set-up, so the touch area may not exist yet.
    if (touchArea_) touchArea_->Disable();
}

void Counter::OnFrame() {
    // The stored size and orientation stay old until the layout routine updates them; without
    // recalculatingScreen_ each frame in between would start another routine.
    if (!show || recalculatingScreen_) return;
    if (Screen::Orientation() != orientation_ || IsScreenSizeChanged()) RecalculateScreen();
}

void Counter::OnDebugGui() {
    // The more-games window has its close cross in a corner where a counter may stand.
    if (YarvoMoreGamesWindowManager::IsShown()) return;
    if (show && !displayString.empty()) DebugGui::Label(displayString, backgroundRect_, counterStyle_);
}

void Counter::RecalculateScreen() {
    // With an inactive owner nothing is started. The stored size stays as it was, so OnFrame can
    // still notice the difference once the counter runs and is shown.
    if (Owner().IsActive()) StartRoutine(RecalculateScreenSteps());
}

Routine Counter::RecalculateScreenSteps() {
    recalculatingScreen_ = true;
    // The new size reaches every part of the engine only by the end of the frame after the change.
    co_await EndOfFrame();
    co_await EndOfFrame();
    orientation_ = Screen::Orientation();
    GetScreenSize();
    RecalculateCounterPosition(displayPosition);
    SetCounterStyle();
    recalculatingScreen_ = false;
}

void Counter::RecalculateCounterPosition(DisplayPositionEnum position) {
    // With a font size of 20 and 5 lines the box is 20 * 6 = 120 pixels high, which is a ratio of
    // about 0.11 on a screen 1080 high. A height of 0 gives ratio 0 instead of a division by zero.
    counterPixelHeight_ = static_cast<float>(DeviceInfo::GetFontSizeForGUI()) * (displayLinesCount + 1);
    counterHeightRatio_ = screenSize_.y > 0 ? counterPixelHeight_ / screenSize_.y : 0;
    SetCounterScreenPosition(position);
    KVLogger::Info("Counter rect: " + Describe(backgroundRect_), LogPriority::Low);
}

void Counter::SetCounterScreenPosition(DisplayPositionEnum position) {
    const float w = counterWidthRatio, h = counterHeightRatio_;
    const int place = static_cast<int>(position);
    const bool isKnown = place >= 0 && place < static_cast<int>(kPositionCodes.size());
    // Left, centre and right; top, middle and bottom.
    const float across[] = {0, 0.5f - w / 2, 1 - w};
    const float down[] = {0, 0.5f - h / 2, 1 - h};
    // The enum runs row by row, three to a row. BottomCenter is 7: 7 % 3 = 1 picks the centre and
    // 7 / 3 = 2 the bottom. With a width ratio of 0.21 the centre offset is 0.5 - 0.105 = 0.395.
    // Reordering the enum breaks this and kPositionCodes alike.
    offset_ = isKnown ? Vector2(across[place % 3], down[place / 3]) : Vector2();
    if (touchArea_) {
        touchArea_->SetAreaToMonitor(offset_.x * screenSize_.x, offset_.y * screenSize_.y, w * screenSize_.x,
                                     h * screenSize_.y);
    }
    backgroundRect_ = {offset_.x * screenSize_.x, offset_.y * screenSize_.y, screenSize_.x * w, counterPixelHeight_};
}

DisplayPositionEnum Counter::GetDisplayPosition(const std::string& remoteParameterName) {
    const std::string code = ToUpper(Quorix::GetRemoteParameter(remoteParameterName));
    if (code.empty()) {
        KVLogger::Warning(remoteParameterName + " IS NULL! Setting default position: " + EnumName(defaultPosition));
    }
    const auto found = std::ranges::find(kPositionCodes, code);
    // The index in kPositionCodes is the enum value, so a match at index 2 means TopRight. The
    // result is also stored in displayPosition, which is why callers here ignore the return value.
    displayPosition = found == kPositionCodes.end() ? defaultPosition
                                                    : static_cast<DisplayPositionEnum>(found - kPositionCodes.begin());
    KVLogger::Info(remoteParameterName + " - display position: " + code + " -> " + EnumName(displayPosition));
    return displayPosition;
}

// ---- FPSCounter

Ref<FPSCounter> FPSCounter::Instance() { return *fpsCounter; }

void FPSCounter::ShowFPS() {
    // The one-argument Initialize skips the set-up if adding the component has already run it, and
    // starts the sampling. It also fills the reference that Instance() returns on the next line.
    if (!Instance()) Object::Create(fpsCounterName).Add<FPSCounter>().Initialize(nullptr);
    Instance()->Show();
}

void FPSCounter::HideFPS() {
    if (Instance()) Instance()->Hide();
}

void FPSCounter::ResetMinimumFPS(float delay, int times) {
    if (Instance()) Instance()->ResetMinFPS(delay, times);
}

void FPSCounter::RecalculateScreenSize() {
    if (Instance()) Instance()->RecalculateScreen();
}

void FPSCounter::Initialize() {
    if (IsInitialized() || initializingFps_) return;
    const ScopedFlag busy(initializingFps_);
    KVLogger::Info("Initialize v.2.5.0", this);
    *fpsCounter = this;
    // These three come before Counter::Initialize, which may read the parameters and lay out the
    // box at once. The text built in OnFrame has five lines, so the count must follow any change
    // to it.
    displayLinesCount = 5;
    counterWidthRatio = 0.21f;
    defaultPosition = DisplayPositionEnum::BottomRight;
    GetDisplayPosition(RemoteParameterKeys::QX_FPS_POS);
    // The qualified name avoids the virtual call, which would land in this method again.
    Counter::Initialize();
    frameTimeTable_ = {};
    RecalculateCounterPosition(displayPosition);
    fpsTable_ = {};
    Reset();
    if (Quorix::IsQuorixReady()) return HandleSdkReady();
    Quorix::QuorixIsReadyEvent->Subscribe(this, &FPSCounter::HandleSdkReady);
}

void FPSCounter::Initialize(Ref<Object> parent) {
    if (!IsInitialized()) Initialize();
    if (parent) Owner().SetParent(parent);
    // Nothing else starts the sampling: a counter set up only through OnCreate counts frames but
    // takes no samples.
    StartRoutine(KeepSampling());
}

void FPSCounter::HandleSdkReady() {
    // The hitches of the first scenes' loading say nothing of the device.
    ResetMinFPS(5, 3);
    UpdateParameters();
}

void FPSCounter::UpdateParameters() {
    const std::string frequency = Quorix::GetRemoteParameter(RemoteParameterKeys::QX_FPS_FRQ);
    // Text that is no number, zero or a negative value keeps the interval in force.
    if (const auto seconds = TryParseFloat(frequency); seconds && *seconds > 0) refreshFrequency_ = *seconds;
    GetDisplayPosition(RemoteParameterKeys::QX_FPS_POS);
    if (ToUpper(Quorix::GetRemoteParameter(RemoteParameterKeys::QX_SHOW_FPS)) == "TRUE") {
        // Places the box at once; the layout that Show starts waits two frames. Hiding, in the
        // other branch, leaves the sampling running.
        RecalculateCounterPosition(displayPosition);
        Show();
    } else {
        Hide();
    }
}

void FPSCounter::Reset() {
    if (!IsInitialized()) Initialize();
    // Old entries may stay in frameTimeTable_, since a count of 0 in frameTimesNoted_ keeps them
    // out of the average.
    frameTimeIndex_ = frameTimesNoted_ = fpsTableIndex_ = 0;
    fpsTable_.fill(0);
    averageFPS_ = GetAverageFps();
    minFPS_ = maxFPS_ = 0;
}

void FPSCounter::ResetMinFPS(float delay, int times) {
    // A routine needs an active component, so otherwise the reset happens once and at once,
    // whatever `times` says.
    if (delay > 0 && IsActiveAndEnabled()) {
        StartRoutine(ResetMinFPSLater(delay, times));
    } else {
        minFPS_ = maxFPS_;
        RecalculateScreen();
    }
}

Routine FPSCounter::ResetMinFPSLater(float delay, int times) {
    for (int round = 1; round <= times; ++round) {
        co_await Seconds(delay);
        KVLogger::Info(fmt::format("ResetMinFPS delayed {}s. Game time: {}", delay * round, Time::RealNow()));
        // The next lower sample takes its place.
        minFPS_ = maxFPS_;
        if (IsScreenSizeChanged()) RecalculateScreen();
    }
}

void FPSCounter::OnFrame() {
    timePassed_ = Time::RealNow() - lastRealTime_;
    // Counted before the IsShown check, so a hidden counter keeps measuring.
    ++frames_;
    Counter::OnFrame();
    if (!IsShown()) return;
    displayString =
        fmt::format("FPS: {:.2f}\nMAX FPS: {:.2f}\nMIN FPS: {:.2f}\nAVG FPS: <b>{:.1f}</b>\nMIN FPS(t): {:.2f}",
                    currentFps_, maxFPS_, minFPS_, averageFPS_, minFPSt_);
}

Routine FPSCounter::KeepSampling() {
    for (;;) {
        // Both values are cleared by a sample, so this waits for at least one more OnFrame and
        // keeps zero out of the divisor.
        if (timePassed_ > 0 && frames_ > 0) TakeSample();
        if (refreshFrequency_ > 0) {
            co_await RealSeconds(refreshFrequency_);
        } else {
            co_await NextFrame();
        }
    }
}

void FPSCounter::TakeSample() {
    // 30 frames in 0.5 seconds give 60.
    currentFps_ = frames_ / timePassed_;
    fpsTable_[fpsTableIndex_] = currentFps_;
    fpsTableIndex_ = (fpsTableIndex_ + 1) % measurePointsCount;
    frames_ = 0;
    timePassed_ = 0;
    lastRealTime_ = Time::RealNow();
    if (currentFps_ <= 0) return;

    frameTimeTable_[frameTimeIndex_] = {Time::FrameCount(), Time::RealNow()};
    // Must run before frameTimeIndex_ moves on, because GetAverageFps takes the entry at that
    // index as the newest.
    averageFPS_ = GetAverageFps();
    minFPSt_ = GetMinFpsT();
    if (frameTimesNoted_ < measurePointsCount) ++frameTimesNoted_;
    frameTimeIndex_ = (frameTimeIndex_ + 1) % measurePointsCount;
    // Zero means that no minimum has been noted since Reset.
    if (minFPS_ == 0 || minFPS_ > currentFps_) minFPS_ = currentFps_;
    maxFPS_ = Max(maxFPS_, currentFps_);
}

float FPSCounter::GetAverageFps() const {
    if (frameTimesNoted_ < 1) return Time::RealNow() > 0 ? Time::FrameCount() / Time::RealNow() : averageFPS_;
    const FrameTime& newest = frameTimeTable_[frameTimeIndex_];
    // Until 40 instants are noted the oldest is entry 0; after that it is the one behind the
    // newest, next to be overwritten. A full ring spans 39 intervals, about 19.5 seconds at the
    // default half second, so 1170 frames in that time give 60.
    const FrameTime& oldest =
        frameTimeTable_[frameTimesNoted_ < measurePointsCount ? 0 : (frameTimeIndex_ + 1) % measurePointsCount];
    const float span = newest.time - oldest.time;
    return span > 0 ? (newest.frames - oldest.frames) / span : averageFPS_;
}

float FPSCounter::GetMinFpsT() const {
    float lowest = fpsTable_[0];
    for (const float fps : fpsTable_) {
        // Zeros are slots not filled since Reset. Entry 0 is the first written after it, so the
        // starting value is real once a sample exists.
        if (fps > 0 && fps < lowest) lowest = fps;
    }
    return lowest;
}

// ---- MemoryCounter

void MemoryCounter::OnCreate() {
    // Set first, because the base set-up may already read the position and fall back on it.
    defaultPosition = DisplayPositionEnum::BottomCenter;
    Counter::OnCreate();
}

void MemoryCounter::UpdateParameters() {
    GetDisplayPosition(RemoteParameterKeys::QX_MEM_COUNTER_POS);
    if (ToUpper(Quorix::GetRemoteParameter(RemoteParameterKeys::QX_MEM_COUNTER_SHOW)) == "TRUE") {
        RecalculateCounterPosition(displayPosition);
        Show();
    } else {
        Hide();
        Disable();
    }
}

void MemoryCounter::Show() {
    // The owner must be active before the base Show, or RecalculateScreen would start no layout.
    Enable();
    Counter::Show();
    // Still in time for the layout started above, which reads the count only after two frames.
    displayLinesCount = 1;
    StartCounter();
}

void MemoryCounter::Reset() {
    physicalMemory_ = 0;
    Display();
}

void MemoryCounter::StartCounter() {
    // Show may run again on each configuration change; stopping the named routine first keeps a
    // single refresh loop.
    StopCounter();
    StartRoutine(RefreshCounter(), kRefreshRoutine);
}

void MemoryCounter::Display() { displayString = fmt::format("RAM: {} MB", physicalMemory_); }

Routine MemoryCounter::RefreshCounter() {
    constexpr float kSlowestUsableScale = 0.1f;
    for (;;) {
        physicalMemory_ = Device::Facts().memoryMb;
        Display();
        // Seconds follows game time, so at scale 0.1 one second lasts ten real ones, and at 0 it
        // would not end. At or below that scale the text is refreshed every frame instead.
        if (Time::Scale() > kSlowestUsableScale) {
            co_await Seconds(1);
        } else {
            co_await EndOfFrame();
        }
    }
}

REGISTER_ENUM(DisplayPositionEnum, TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft,
              BottomCenter, BottomRight);
REGISTER(TouchArea, Component) { FIELDS(monitoredArea); }
REGISTER(Counter, Component) { type.Probe("isShown", &Counter::IsShown).Probe("text", &Counter::DisplayString); }
REGISTER(FPSCounter, Counter) {}
REGISTER(MemoryCounter, Counter) {}

}  // namespace sdk
