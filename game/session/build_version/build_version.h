#pragma once

#include "game/session/build_version/build_info.h"

namespace game {
namespace BuildVersionInfo {

/// The build details' own singleton. Unlike the game's, it is made again when asked for after it has gone, and a
/// placed one takes the part as it is created.
template <class T>
class ComponentSingleton : public Component {
public:
    static Ref<T> Instance() {
        if (*m_Instance) return *m_Instance;
        if (const Ref<T> placed = Find::First<T>()) return *m_Instance = placed;
        Object::Create(TypeOf<T>().shortName).template Add<T>();
        return *m_Instance;
    }

    virtual void Init() {}

protected:
    /// The first of its class becomes the one, and outlives scene loads. A later one changes nothing.
    void OnCreate() override {
        if (*m_Instance) return;
        *m_Instance = Ref<T>(static_cast<T&>(*this));
        Owner().KeepAcrossScenes();
    }

private:
    static inline RunLocal<Ref<T>> m_Instance;
};

}  // namespace BuildVersionInfo

/// Puts the build's details on the screen in a development build, or when the remote configuration asks for them.
class BuildVersion : public BuildVersionInfo::ComponentSingleton<BuildVersion> {
public:
    /// Null when the build has no readable file.
    const std::shared_ptr<BuildInfoDefinition>& BuildInfo() const { return buildInfo_; }

private:
    void OnCreate() override;
    void ShowIfAllowed();

    std::shared_ptr<BuildInfoDefinition> buildInfo_;
};

/// Draws the build's details along the bottom of the screen.
class BuildVersionGUI : public Component {
public:
    int fontSize = 20;  ///< The height of the line in pixels.

private:
    void OnCreate() override;
    void OnDebugGui() override;

    std::string buildInfoString_;
};

}  // namespace game
