#pragma once

#include "sdk/facade/quorix.h"

namespace quickstart {

using namespace sdk;

/// A first integration of the SDK: starts it, learns the player's consent, shows an interstitial and a rewarded
/// video, logs analytics events, reads remote values and quits, telling each step on the standard output.
class Quickstart : public Component {
public:
    /// The steps that did not end as they should, in order; empty once every step has.
    const std::vector<std::string>& Problems() const { return problems_; }
    /// What it is waiting for, while it waits.
    const std::string& Step() const { return step_; }

private:
    void OnCreate() override;
    void SubscribeToAds();
    void HandleReady();
    Routine Walk();
    Routine LearnConsent();
    Routine ShowInterstitial();
    Routine ShowRewardedVideo();
    void LogAnalytics();
    void ReadRemoteValues();
    Routine LetEveryNetworkStart();

    /// Prints a line, and keeps it as a problem when `ok` is false.
    void Report(bool ok, const std::string& line);

    std::string step_ = "the ready event";
    std::vector<std::string> problems_;
    bool analyticsAllowed_ = false;
    bool adsAllowed_ = false;
    float answeredAt_ = 0;  ///< Real seconds when the consent was known.

    // What the SDK's events have said.
    std::string cachedBy_, displayedBy_;
    bool adEnded_ = false, adFailed_ = false;
    std::optional<int> videoPoints_;
    bool videoCancelled_ = false, videoFailed_ = false;
};

/// The person holding the simulated phone: answers the privacy window as told and watches each ad to its end, through
/// the phone's own test interface. It also reads the phone's call log, which no real app can, to show where the
/// analytics events went.
class Player : public Component {
public:
    bool acceptsConsent = true;
    /// The phone's limit-ad-tracking setting, which the player has switched on.
    bool limitsAdTracking = false;

    /// Checks the call log against the player's answer; the lines that do not hold.
    std::vector<std::string> CheckCallLog() const;

private:
    void OnFrame() override;
    /// Each ad network of the configuration that was called at all heard the player's answer first.
    void CheckNetworksToldFirst(std::vector<std::string>& problems) const;
    /// The advertising id reaches no route, unless the player agreed and does not limit ad tracking.
    void CheckAdvertisingId(std::vector<std::string>& problems) const;

    float sinceCard_ = 0;  ///< Seconds that the front card has been up.
    int lastCard_ = 0;
};

}  // namespace quickstart
