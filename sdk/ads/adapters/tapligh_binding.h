#pragma once

#include "platform/services/java.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// What the Tapligh adapter needs of the network: its calls, and its callbacks as events.
class ITaplighBinding {
public:
    virtual ~ITaplighBinding() = default;

    Event<> InterstitialLoadSucceeded;
    Event<> InterstitialLoadFailed;
    Event<> InterstitialShown;
    Event<> InterstitialClicked;
    Event<> InterstitialClosed;
    Event<> InterstitialFailed;
    Event<> VideoLoadSucceeded;
    Event<> VideoLoadFailed;
    Event<> VideoShown;
    Event<> VideoClicked;
    Event<> VideoFinished;
    Event<> VideoCancelled;
    Event<> VideoFailed;

    virtual void Initialize(const std::string& token, const std::string& interstitialId,
                            const std::string& rewardedVideoId) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void SetTestMode(bool test) = 0;
};

/// The binding over the Java wrapper of the network's library. The wrapper sends its callbacks as messages to the
/// object whose name it publishes; this binding is that object.
class TaplighAndroidBinding : public Component, public ITaplighBinding {
public:
    static constexpr const char* JAVA_CLASS_NAME = "com.korvane.sdk.tapligh.TaplighWrapper";

    /// Makes the binding on an object named as the wrapper asks, under `parent`. A failure of the Java bridge reaches
    /// the caller.
    static Ref<ITaplighBinding> Create(Ref<Object> parent);

    void Initialize(const std::string& token, const std::string& interstitialId,
                    const std::string& rewardedVideoId) override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void LoadRewardedVideo() override;
    void ShowRewardedVideo() override;
    void SetTestMode(bool test) override;

    // The wrapper's messages. Their text means nothing.
    void OnInterstitialLoadSucceeded(const std::string&);
    void OnInterstitialLoadFailed(const std::string&);
    void OnInterstitialShown(const std::string&);
    void OnInterstitialClicked(const std::string&);
    void OnInterstitialClosed(const std::string&);
    void OnInterstitialFailed(const std::string&);
    void OnVideoLoadSucceeded(const std::string&);
    void OnVideoLoadFailed(const std::string&);
    void OnVideoShown(const std::string&);
    void OnVideoClicked(const std::string&);
    void OnVideoFinished(const std::string&);
    void OnVideoCancelled(const std::string&);
    void OnVideoFailed(const std::string&);

private:
    void OnDestroy() override { javaObject = {}; }
    void Relay(const char* message, const Event<>& event);

    platform::JavaObject javaObject;
};

/// A binding that does nothing, for running without the Java side: no ad ever loads.
class TaplighEditorBinding : public Component, public ITaplighBinding {
public:
    static Ref<ITaplighBinding> Create(Ref<Object> parent);

    void Initialize(const std::string&, const std::string&, const std::string&) override {}
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
    void LoadRewardedVideo() override {}
    void ShowRewardedVideo() override {}
    void SetTestMode(bool) override {}
};

}  // namespace sdk
