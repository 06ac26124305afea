/*
 * Resolves bridge calls against a run-local registry of class definitions, which has to be filled
 * through JavaDefinition::Of before JavaClass can find a name. Method, static and constructor
 * calls go through JavaDefinition::Run, which picks the body, tells the observer, checks the
 * argument count and runs it. Objects share their definition but own their field values, and
 * copied handles share one object. Failed lookups, null handles and mismatched values surface as
 * JavaError.
 */
#include "platform/services/java.h"

#include "platform/core/run_local.h"
#include "platform/services/java_definition.h"

namespace platform {

struct JavaInstance {
    explicit JavaInstance(std::shared_ptr<JavaDefinition> of)
        : definition(std::move(of)), fields(definition->fields_) {}

    // Must stay declared before the fields: their initializer reads this member, because the
    // constructor's parameter has already been moved from.
    std::shared_ptr<JavaDefinition> definition;
    // A copy taken at creation. A field declared on the class later reaches new objects only,
    // whereas a method added later works on existing ones too, since methods are looked up in the
    // shared definition.
    JavaDefinition::Fields fields;
};

namespace {

struct Runtime {
    /// A singleton and its class hold each other, so the classes are emptied before they are let go.
    ~Runtime() {
        for (auto& [name, definition] : classes) *definition = JavaDefinition(name);
    }

    std::map<std::string, std::shared_ptr<JavaDefinition>, std::less<>> classes;
    JavaDefinition::Observer observer;
};

RunLocal<Runtime> runtime;

// Being noreturn lets Expect, MemberOf and Instance end in a call to it without returning a value.
template <class... Args>
[[noreturn]] void Throw(fmt::format_string<Args...> format, Args&&... args) {
    throw JavaError(fmt::format(format, std::forward<Args>(args)...));
}

template <class Members>
auto& MemberOf(Members& members, std::string_view name, const std::string& className, const char* kind) {
    const auto found = members.find(name);
    if (found == members.end()) Throw("the Java class {} has no {} \"{}\"", className, kind, name);
    return found->second;
}

}  // namespace

template <class T>
const T& JavaValue::Expect(const char* kind) const {
    if (const T* value = std::get_if<T>(&value_)) return *value;
    Throw("a Java value is not {}", kind);
}

void JavaValue::Read(bool& out) const { out = Expect<bool>("a boolean"); }
void JavaValue::Read(int& out) const { out = static_cast<int>(As<int64_t>()); }
void JavaValue::Read(int64_t& out) const { out = Expect<int64_t>("a whole number"); }
void JavaValue::Read(float& out) const { out = static_cast<float>(As<double>()); }

// Whole numbers widen, so a stored 3 reads as 3.0. The reverse does not hold: a stored 3.0 read as
// an int is an error, because Read(int64_t) accepts only the whole-number alternative.
void JavaValue::Read(double& out) const {
    const int64_t* whole = std::get_if<int64_t>(&value_);
    out = whole ? static_cast<double>(*whole) : Expect<double>("a number");
}

// Null leaves the output untouched, which yields an empty text because As passes in a freshly made
// value. The object and array readers rely on the same.
void JavaValue::Read(std::string& out) const {
    if (!IsNull()) out = Expect<std::string>("a text");
}

void JavaValue::Read(JavaObject& out) const {
    if (!IsNull()) out = Expect<JavaObject>("an object");
}

void JavaValue::Read(JavaArray& out) const {
    if (!IsNull()) out = Expect<JavaArray>("an array");
}

std::string JavaValue::ToString() const {
    struct Printer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool value) const { return fmt::to_string(value); }
        std::string operator()(int64_t value) const { return fmt::to_string(value); }
        std::string operator()(double value) const { return fmt::to_string(value); }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(const JavaObject& object) const { return object.Class().Name(); }
        std::string operator()(const JavaArray& array) const {
            std::vector<std::string> items;
            for (const JavaValue& item : array) items.push_back(item.ToString());
            return fmt::format("[{}]", fmt::join(items, ", "));
        }
    };
    return std::visit(Printer(), value_);
}

// Wraps the definition itself instead of looking its name up, so it also works for proxies, which
// are not in the registry.
JavaClass JavaObject::Class() const { return JavaClass(Instance().definition); }

JavaValue JavaObject::Invoke(std::string_view method, const JavaArray& args) const {
    return Instance().definition->Run(method, *this, args);
}

// Const because only the handle stays unchanged: the new value is seen through each handle to the
// same object. The field must have been declared, but its type is not checked, so a later Get may
// fail.
void JavaObject::Set(std::string_view field, JavaValue value) const { Field(field) = std::move(value); }

JavaInstance& JavaObject::Instance() const {
    if (!instance_) Throw("a null Java object was used");
    return *instance_;
}

JavaValue& JavaObject::Field(std::string_view field) const {
    return MemberOf(Instance().fields, field, Instance().definition->name_, "field");
}

JavaClass::JavaClass(std::string_view name) {
    const auto found = runtime->classes.find(name);
    if (found == runtime->classes.end()) Throw("there is no Java class {}", name);
    definition_ = found->second;
}

const std::string& JavaClass::Name() const { return definition_->name_; }

JavaObject JavaClass::Construct(const JavaArray& args) const {
    JavaObject object(std::make_shared<JavaInstance>(definition_));
    // With arguments but no constructor, the call is made anyway so that Run reports the missing
    // "new". With neither, Run is skipped, and the observer hears nothing of the construction.
    if (!args.empty() || definition_->methods_.contains(JavaDefinition::kConstructor)) {
        object.Invoke(JavaDefinition::kConstructor, args);
    }
    return object;
}

JavaValue JavaClass::InvokeStatic(std::string_view method, const JavaArray& args) const {
    return definition_->Run(method, {}, args);
}

void JavaClass::SetStatic(std::string_view field, JavaValue value) const {
    // Replaces the field's reader with a constant one, so a live static field stops being worked
    // out from here on.
    MemberOf(definition_->staticFields_, field, Name(), "static field") = [value] { return value; };
}

JavaValue JavaClass::Field(std::string_view field) const {
    return MemberOf(definition_->staticFields_, field, Name(), "static field")();
}

JavaDefinition& JavaDefinition::Of(std::string_view name) {
    // The index operator leaves an empty slot for a new name, which the next line fills. Later
    // calls return the same definition, and registering a member name again replaces the earlier
    // entry.
    std::shared_ptr<JavaDefinition>& definition = runtime->classes[std::string(name)];
    if (!definition) definition = std::make_shared<JavaDefinition>(name);
    return *definition;
}

void JavaDefinition::SetObserver(Observer observer) { runtime->observer = std::move(observer); }

JavaDefinition& JavaDefinition::Field(std::string name, JavaValue initial) {
    fields_[std::move(name)] = std::move(initial);
    return *this;
}

JavaDefinition& JavaDefinition::StaticField(std::string name, JavaValue value) {
    // Stored as a reader that returns a constant, so fixed and live static fields share one map
    // and one way of reading.
    return LiveStaticField(std::move(name), [value] { return value; });
}

JavaDefinition& JavaDefinition::LiveStaticField(std::string name, std::function<JavaValue()> read) {
    staticFields_[std::move(name)] = std::move(read);
    return *this;
}

JavaValue JavaDefinition::Run(std::string_view method, const JavaObject& self, JavaArray args) const {
    const Body& body =
        self ? MemberOf(methods_, method, name_, "method") : MemberOf(staticMethods_, method, name_, "static method");
    // Counted before the object is put in front, so that the error names what the caller passed. A
    // method taking (self, step) has 2 parameters; called with 3 arguments it compares 2 with 4
    // and reports 3.
    const size_t given = args.size();
    // Runs after the lookup but before the count check: an unknown method is not observed, a call
    // with the wrong number of arguments is. The arguments do not yet include the object.
    if (runtime->observer) runtime->observer(name_, method, args);
    if (self) args.insert(args.begin(), self);
    if (body.parameters && *body.parameters != args.size()) {
        Throw("the Java method {}.{} does not take {} arguments", name_, method, given);
    }
    return body.run(args);
}

// The player class and its static field must be defined first. If the field holds null, this
// returns a null object, and the first call through it throws.
JavaObject Java::CurrentActivity() { return JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity"); }

JavaObject Java::Proxy(std::string_view interfaceName, Handlers handlers) {
    // Each proxy gets a private definition outside the registry, so two proxies of one interface
    // keep separate handlers.
    auto definition = std::make_shared<JavaDefinition>(interfaceName);
    for (auto& [name, handler] : handlers) {
        // Only the body is set; the parameter count stays absent, so Run accepts any number of
        // arguments and the handler has to check them itself.
        definition->methods_[name].run = [handler = std::move(handler)](const JavaArray& selfAndArgs) {
            // Run always puts the object first when calling a method, so there is an element to
            // drop here.
            handler(JavaArray(selfAndArgs.begin() + 1, selfAndArgs.end()));
            return JavaValue();
        };
    }
    return JavaObject(std::make_shared<JavaInstance>(std::move(definition)));
}

void Java::RunOnUiThread(std::function<void()> work) {
    const auto run = [work = std::move(work)](const JavaArray&) { work(); };
    // When the work runs is up to the activity's "runOnUiThread" method; the proxy keeps the work
    // alive until then.
    CurrentActivity().Call("runOnUiThread", Proxy("java.lang.Runnable", {{"run", run}}));
}

}  // namespace platform
