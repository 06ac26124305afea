#pragma once

#include "platform/engine.h"

namespace game {

/// Takes the game from the loading scene to the menu or the tutorial: starts the SDK, and when that is ready restores
/// the offline save and initialises the managers.
class ApplicationInitialization : public Component {
public:
    /// Raised once a run, when everything is initialised.
    static inline StaticEvent<> InitializedEvent;
    /// Raised whenever the SDK has refreshed its remote configuration.
    static inline StaticEvent<> Refresh;

    /// Finds the component in the loaded scenes, or makes it.
    static void InitInstance();
    static ApplicationInitialization& Instance();
    static bool IsInitialized() { return Instance().isInitialized_; }

    /// Calls a member function now if the game is initialised, and otherwise as soon as it is.
    template <class T, class Member>
    static void WhenInitialized(T* subscriber, Member member) {
        if (IsInitialized()) {
            (subscriber->*member)();
        } else {
            InitializedEvent->Subscribe(subscriber, member);
        }
    }

private:
    void OnFirstFrame() override;
    void HandleSdkReady();
    /// Sends "CorruptedOfflineSave" once the analytics networks can take it.
    void ReportCorruptedSave();
    void HandleAnalyticsStarted();
    static void InitializeManagers();
    Routine LeaveLoadingScene();

    bool isInitialized_ = false;
};

/// Writes the members of the JSON object in the setting "cloudsave" back into the stored settings, in their order.
/// False when a member has no value: the restore stops there, and the members before it stay written.
bool RestoreOfflineSave();

}  // namespace game
