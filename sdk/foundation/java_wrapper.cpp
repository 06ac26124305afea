/*
 * Fetches the wrapped object and the activity on first need, and sends field writes through `Try`,
 * which logs a `JavaError`.
 */
#include "sdk/foundation/java_wrapper.h"

namespace sdk {

JavaObject JavaWrapper::GetInstance() {
    if (!instance_) instance_ = Try([&] { return JavaClass(ClassName).CallStatic<JavaObject>(InstanceGetter); });
    return instance_;
}

JavaObject JavaWrapper::GetContext() {
    if (!context_) context_ = Try(Java::CurrentActivity);
    return context_;
}

void JavaWrapper::Set(std::string_view fieldName, const JavaValue& value) {
    Try([&] { GetInstance().Set(fieldName, value); });
}

void JavaWrapper::SetStatic(std::string_view fieldName, const JavaValue& value) {
    // The class is reached through the instance, so even a static write runs the instance getter
    // first.
    Try([&] { GetInstance().Class().SetStatic(fieldName, value); });
}

}  // namespace sdk
