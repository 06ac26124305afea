#include "sdk/debug/counters.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/debug_gui/debug_gui.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/services/device.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/device_info.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/parameter_keys.h"
#include "sdk/foundation/qx_providers_manager.h"

namespace sdk {
namespace {

constexpr size_t measurePointsCount = 40;
constexpr Color counterColor(0, 0.5f, 0.5f, 0.8f);

using Code = ParameterValues::QX_COUNTER_POS;
/// In the order of `DisplayPositionEnum`.
constexpr std::array<std::string_view, 9> kPositionCodes{Code::TOP_LEFT,    Code::TOP_CENTER,    Code::TOP_RIGHT,
                                                         Code::MIDDLE_LEFT, Code::MIDDLE_CENTER, Code::MIDDLE_RIGHT,
                                                         Code::BOTTOM_LEFT, Code::BOTTOM_CENTER, Code::BOTTOM_RIGHT};

RunLocal<Ref<FPSCounter>> fpsCounter;

}  // namespace

bool TouchArea::IsTouchInArea(Vector2 position) const {
    return monitoredArea.Contains({position.x, Screen::Size().y - position.y});
}

void TouchArea::OnFrame() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase != TouchPhase::Ended || !IsTouchInArea(touch.position)) continue;
        KVLogger::Info("Touch up on " + Owner().Name(), LogPriority::Low);
        AreaTouchUpEvent.Raise();
    }
}

// ---- Counter

void Counter::OnCreate() {
    touchArea_ = Owner().Add<TouchArea>();
    touchArea_->SetEnabled(false);
    touchArea_->AreaTouchUpEvent.Subscribe(this, &Counter::Reset);
    IMediationHost::ConfigurationWasChangedEvent->Subscribe(this, &Counter::UpdateParameters);
    if (Quorix::IsQuorixReady()) UpdateParameters();
}

Rect Counter::BackgroundRect() const {
    const Vector2 size(Screen::Size().x * counterWidthRatio_,
                       DeviceInfo::GetFontSizeForGUI() * (displayLinesCount_ + 1.0f));
    const int place = static_cast<int>(displayPosition_);
    return {(Screen::Size() - size) * Vector2(place % 3 * 0.5f, place / 3 * 0.5f), size};
}

DisplayPositionEnum Counter::GetDisplayPosition(const std::string& remoteParameterName) const {
    const std::string code = ToUpper(Quorix::GetRemoteParameter(remoteParameterName));
    if (code.empty())
        KVLogger::Warning(remoteParameterName + " IS NULL! Setting default position: " + EnumName(defaultPosition_));
    const auto found = std::ranges::find(kPositionCodes, code);
    const auto position = found == kPositionCodes.end()
                              ? defaultPosition_
                              : static_cast<DisplayPositionEnum>(found - kPositionCodes.begin());
    KVLogger::Info(remoteParameterName + " - display position: " + code + " -> " + EnumName(position));
    return position;
}

void Counter::FollowParameters(const std::string& positionKey, std::string_view showKey) {
    displayPosition_ = GetDisplayPosition(positionKey);
    ToUpper(Quorix::GetRemoteParameter(showKey)) == "TRUE" ? Show() : Hide();
}

void Counter::Show() {
    Reset();
    show_ = true;
    touchArea_->SetEnabled(true);
}

void Counter::Hide() {
    show_ = false;
    touchArea_->SetEnabled(false);
}

void Counter::OnDebugGui() {
    if (!show_ || displayString_.empty()) return;
    touchArea_->monitoredArea = BackgroundRect();
    const GuiStyle style{.fontSize = DeviceInfo::GetFontSizeForGUI(),
                         .background = counterColor,
                         .alignment = Anchor::Top,
                         .richText = true};
    DebugGui::Label(displayString_, BackgroundRect(), style);
}

// ---- FPSCounter

Ref<FPSCounter> FPSCounter::Instance() { return *fpsCounter; }

void FPSCounter::ShowFPS() {
    if (!Instance()) Object::Create("FPSCounter").Add<FPSCounter>().Initialize(nullptr);
    Instance()->Show();
}

void FPSCounter::HideFPS() {
    if (Instance()) Instance()->Hide();
}

void FPSCounter::ResetMinimumFPS(float delay, int times) {
    const Ref<FPSCounter> self = Instance();
    if (self && delay > 0 && self->IsActiveAndEnabled()) {
        self->StartRoutine(self->ResetMinFPS(delay, times));
    } else if (self) {
        self->minFPS_ = self->maxFPS_;
    }
}

void FPSCounter::OnCreate() {
    KVLogger::Info("Initialize v.2.5.0", this);
    *fpsCounter = this;
    lastRealTime_ = Time::RealNow();
    Counter::OnCreate();
    Reset();
    if (Quorix::IsQuorixReady()) return HandleSdkReady();
    Quorix::QuorixIsReadyEvent->Subscribe(this, &FPSCounter::HandleSdkReady);
}

void FPSCounter::Initialize(Ref<Object> parent) {
    if (parent) Owner().SetParent(parent);
    StartRoutine(KeepSampling());
}

void FPSCounter::HandleSdkReady() {
    // The hitches of the first scenes' loading say nothing of the device.
    ResetMinimumFPS(5, 3);
    UpdateParameters();
}

void FPSCounter::UpdateParameters() {
    const float period = TryParseFloat(Quorix::GetRemoteParameter(RemoteParameterKeys::QX_FPS_FRQ)).value_or(0);
    if (period > 0) refreshFrequency_ = period;
    FollowParameters(RemoteParameterKeys::QX_FPS_POS, RemoteParameterKeys::QX_SHOW_FPS);
}

void FPSCounter::Reset() {
    samples_.clear();
    averageFPS_ = GetAverageFps();
    minFPS_ = maxFPS_ = 0;
}

void FPSCounter::OnFrame() {
    timePassed_ = Time::RealNow() - lastRealTime_;
    ++frames_;
    if (!IsShown()) return;
    const float currentFps = samples_.empty() ? 0 : samples_.back().fps;
    const float minFPSt = samples_.empty() ? 0 : std::ranges::min(samples_, {}, &Sample::fps).fps;
    displayString_ =
        fmt::format("FPS: {:.2f}\nMAX FPS: {:.2f}\nMIN FPS: {:.2f}\nAVG FPS: <b>{:.1f}</b>\nMIN FPS(t): {:.2f}",
                    currentFps, maxFPS_, minFPS_, averageFPS_, minFPSt);
}

Routine FPSCounter::KeepSampling() {
    for (;;) {
        if (Fps() > 0) TakeSample();
        co_await RealSeconds(refreshFrequency_);
    }
}

void FPSCounter::TakeSample() {
    const float fps = Fps();
    frames_ = 0;
    timePassed_ = 0;
    lastRealTime_ = Time::RealNow();

    if (samples_.size() == measurePointsCount) samples_.erase(samples_.begin());
    samples_.push_back({Time::FrameCount(), lastRealTime_, fps});
    averageFPS_ = GetAverageFps();
    minFPS_ = minFPS_ == 0 ? fps : Min(minFPS_, fps);
    maxFPS_ = Max(maxFPS_, fps);
}

float FPSCounter::GetAverageFps() const {
    if (samples_.size() < 2) return Time::RealNow() > 0 ? Time::FrameCount() / Time::RealNow() : averageFPS_;
    return (samples_.back().frame - samples_.front().frame) / (samples_.back().time - samples_.front().time);
}

Routine FPSCounter::ResetMinFPS(float delay, int times) {
    for (int round = 1; round <= times; ++round) {
        co_await Seconds(delay);
        KVLogger::Info(fmt::format("ResetMinFPS delayed {}s. Game time: {}", delay * round, Time::RealNow()));
        minFPS_ = maxFPS_;
    }
}

// ---- MemoryCounter

void MemoryCounter::UpdateParameters() {
    FollowParameters(RemoteParameterKeys::QX_MEM_COUNTER_POS, RemoteParameterKeys::QX_MEM_COUNTER_SHOW);
}

void MemoryCounter::Show() {
    Owner().SetActive(true);
    Counter::Show();
    StopAllRoutines();
    StartRoutine(RefreshCounter());
}

void MemoryCounter::Hide() {
    Counter::Hide();
    Owner().SetActive(false);
}

void MemoryCounter::Display(int physicalMemory) { displayString_ = fmt::format("RAM: {} MB", physicalMemory); }

Routine MemoryCounter::RefreshCounter() {
    constexpr float kSlowestUsableScale = 0.1f;
    for (;;) {
        Display(Device::Facts().memoryMb);
        co_await (Time::Scale() > kSlowestUsableScale ? Seconds(1) : EndOfFrame());
    }
}

REGISTER_ENUM(DisplayPositionEnum, TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft,
              BottomCenter, BottomRight);
REGISTER(TouchArea, Component) { FIELDS(monitoredArea); }
REGISTER(Counter, Component) { type.Probe("isShown", &Counter::IsShown).Probe("text", &Counter::DisplayString); }
REGISTER(FPSCounter, Counter) {}
REGISTER(MemoryCounter, Counter) {}

}  // namespace sdk
