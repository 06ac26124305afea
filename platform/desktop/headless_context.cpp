#include "platform/desktop/headless_context.h"

#define EGL_NO_X11

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <link.h>

#include "platform/core/fault.h"

namespace platform::desktop {
namespace {

/// The display is initialised once and stays so while the process runs: ending it unloads the driver, whose function
/// addresses libepoxy keeps, and a later context would call into nothing. It ends when the process does, before the
/// driver's own exit handlers, so that the driver's worker threads are joined and not left running into the exit.
class SurfacelessDisplay {
public:
    static EGLDisplay Get() {
        static const SurfacelessDisplay kDisplay;
        return kDisplay.display_;
    }
    SurfacelessDisplay(const SurfacelessDisplay&) = delete;
    SurfacelessDisplay& operator=(const SurfacelessDisplay&) = delete;

private:
    SurfacelessDisplay() {
        if (epoxy_has_egl() && epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
            display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        }
        if (display_ && !eglInitialize(display_, nullptr, nullptr)) display_ = EGL_NO_DISPLAY;
    }
    ~SurfacelessDisplay() {
        if (!display_) return;
        KeepDriversMapped();
        eglTerminate(display_);
        eglReleaseThread();
    }

    /// Ending the display would unmap the driver and what it loaded, and what they never freed would then be
    /// reported against no module.
    static void KeepDriversMapped() {
        dl_iterate_phdr(
            [](dl_phdr_info* library, size_t, void*) {
                if (*library->dlpi_name) dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
};

}  // namespace

HeadlessContext::HeadlessContext() {
    display_ = SurfacelessDisplay::Get();
    if (!display_) Fail("drawing without a display needs Mesa's EGL");

    constexpr EGLint kAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    eglBindAPI(EGL_OPENGL_ES_API);
    context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes);
    if (!context_ || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        Fail("this system offers no OpenGL ES 3 (EGL error {:#x})", eglGetError());
    }
}

HeadlessContext::~HeadlessContext() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

}  // namespace platform::desktop
