#pragma once

#include "platform/engine.h"

// Components that the native side reaches with messages, by the names of their objects.

namespace sdk {

/// Hears the native side ask the game to pause.
class AndroidPauseCollector : public Component {
public:
    Event<> QXMakePauseEvent;

    void CollectPause() { QXMakePauseEvent.Raise(); }
};

/// The same on the other platform.
class IOSPauseCollector : public AndroidPauseCollector {};

/// Hears that a Facebook notification has launched the app.
class FBNotificationObserver : public Component {
public:
    Event<> LaunchedAfterFBNotifcationEvent;

    void LaunchedAfterFBNotif(const std::string& text);
};

/// Keeps the object that takes the Facebook plug-in's messages across scenes.
class KalderFacebookSDKPlugin : public Component {
public:
    void Init() { Owner().KeepAcrossScenes(); }
};

}  // namespace sdk
