/*
 * Opens the window with its OpenGL ES 3 context and turns SDL's event queue into calls on the
 * engine. The constructor starts video, checks for a real display, and then creates the window and
 * the context, each step needing the one before. In each `PollEvents` the screen's size is brought
 * up to date before events are handled; focus and quitting are dealt with here, and everything but
 * window events goes on to `WindowInput`.
 */
#include "platform/desktop/window.h"

#include "platform/core/fault.h"
#include "platform/desktop/phone/phone.h"
#include "platform/desktop/window_input_internal.h"
#include "platform/input/input_feed.h"
#include "platform/render/screen.h"
#include "platform/scene/engine_loop.h"

namespace platform::desktop {
namespace {

constexpr int kLeastWidth = 320, kLeastHeight = 180;

/// SDL falls back on drivers that show nothing; those count only when they were asked for.
bool HasDisplay(const SdlSubsystem& video) {
    // SDL names no driver while video is not started, and a `string_view` must not be built from
    // null.
    if (!video) return false;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy");
}

std::string ClipboardText() {
    // SDL allocates the text, so it must be given back with `SDL_free`; the returned string is a
    // copy.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both.
void AskForOpenGlEs3() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

// Members go in reverse order: the pads, the context, the window, and last the video subsystem
// that the window depends on.
struct Window::Parts {
    SdlSubsystem video{SDL_INIT_VIDEO};
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, &SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, &SDL_GL_DeleteContext};
    WindowInput input;
};

Window::Window(const WindowSettings& settings) {
    const QuietProbing quiet;
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    parts_ = std::make_unique<Parts>();
    if (!HasDisplay(parts_->video)) Fail("there is no display to open a window on");

    AskForOpenGlEs3();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    parts_->window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags));
    if (parts_->window) parts_->context.reset(SDL_GL_CreateContext(parts_->window.get()));
    // A failed window leaves the context null too, so one test covers both failures.
    if (!parts_->context) Fail("the display offers no OpenGL ES 3: {}", SDL_GetError());
    SDL_SetWindowMinimumSize(parts_->window.get(), kLeastWidth, kLeastHeight);
    SDL_GL_SetSwapInterval(1);
}

Window::~Window() = default;

void Window::PollEvents() {
    SDL_PumpEvents();
    int width = 0, height = 0;
    // This size is in pixels, while the one below is in window units, as mouse positions are. On a
    // display of double density, a window of 1280 by 720 draws 2560 by 1440.
    SDL_GL_GetDrawableSize(parts_->window.get(), &width, &height);
    if (width != Screen::Width() || height != Screen::Height()) {
        Engine::Guard("resizing the screen", [&] { Screen::Resize(width, height); });
    }
    SDL_GetWindowSize(parts_->window.get(), &width, &height);
    const Vector2 windowSize(static_cast<float>(width), static_cast<float>(height));

    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) Engine::RequestQuit();
        if (event.type != SDL_WINDOWEVENT) {
            parts_->input.Handle(event, windowSize);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            Engine::SetFocused(true);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // A key let go while another window has the focus may not be reported here, and would
            // stay held.
            InputFeed::ReleaseAll();
            Engine::SetFocused(false);
        }
    }
    minimised_ = SDL_GetWindowFlags(parts_->window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
}

void Window::WaitForEvents() {
    // Given null, SDL leaves the event in the queue, where `PollEvents` then finds it.
    SDL_WaitEvent(nullptr);
    PollEvents();
}

void Window::Present() {
    SDL_GL_SwapWindow(parts_->window.get());
    const bool awake = Screen::SleepTimeoutValue() == SleepTimeout::NeverSleep;
    // SDL is told about changes alone: `exchange` stores the new wish and returns the old one. As
    // `keptAwake_` starts true, a first frame that does not ask to stay awake turns the screen
    // saver on.
    if (std::exchange(keptAwake_, awake) == awake) return;
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

PhoneHost Window::Host() {
    return {.openLink = [](const std::string& url) { SDL_OpenURL(url.c_str()); },
            .setClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
            .getClipboard = &ClipboardText,
            .rumble = [this](int milliseconds) { parts_->input.Rumble(milliseconds); }};
}

}  // namespace platform::desktop
