#include "platform/desktop/headless_context.h"

#define EGL_NO_X11
#include <epoxy/egl.h>

#include "platform/core/fault.h"

namespace platform::desktop {

HeadlessContext::HeadlessContext() {
    if (epoxy_has_egl() && epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (!display_ || !eglInitialize(display_, nullptr, nullptr)) Fail("drawing without a display needs Mesa's EGL");

    constexpr EGLint kAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    eglBindAPI(EGL_OPENGL_ES_API);
    context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes);
    if (!context_ || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        Fail("this system offers no OpenGL ES 3 (EGL error {:#x})", eglGetError());
    }
}

// The display stays initialised: ending it unloads the driver, whose function addresses libepoxy keeps.
HeadlessContext::~HeadlessContext() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

}  // namespace platform::desktop
