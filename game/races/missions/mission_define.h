#pragma once

#include "game/races/missions/mission_manager.h"
#include "game/session/levels/level_element.h"

namespace game {

/// Makes a level a race of its kind: a level file places one define, and the manager sets the session up for it.
class MissionDefineBase : public LevelElement {
public:
    virtual RaceType GetRaceType() const = 0;

protected:
    /// An override calls it first.
    void OnCreate() override;
    /// The member name of the loaded vehicle's tier, which starts the names of the per-tier targets, as "T2Time".
    static std::string TierName();
};

/// The base of each define class `T`, which reaches the define of the loaded level through `Instance`.
template <class T>
class MissionDefine : public MissionDefineBase {
public:
    /// The last one made; absent once it is destroyed.
    static Ref<T> Instance() { return *instance_; }

protected:
    void OnCreate() override {
        MissionDefineBase::OnCreate();
        *instance_ = static_cast<T*>(this);
    }

private:
    static inline RunLocal<Ref<T>> instance_;
};

}  // namespace game
