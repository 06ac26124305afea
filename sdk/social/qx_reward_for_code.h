#pragma once

#include "platform/engine.h"

namespace sdk {

/// Redeems codes for rewards on the reward server, and keeps a player's profile text on the profile service. Every
/// request is signed with a key that the server shares; the keys are settings and never logged.
class QXRewardForCode : public Component {
    using Text = const std::string&;

public:
    static inline StaticEvent<Text /*failCode*/> FailToGetRewardEvent, FailToSendProfileEvent, FailToGetProfileEvent;
    /// Raised once for each reward of a redemption.
    static inline StaticEvent<Text /*rewardType*/, int /*count*/> GetRewardSuccessEvent;
    static inline StaticEvent<Text /*profile*/> GetProfileSuccessEvent;
    /// The key under which the profile was stored.
    static inline StaticEvent<Text /*datapoint*/> SendProfileSuccessEvent;

    static Ref<QXRewardForCode> InitIfDoesntExist(Ref<Object> parent = nullptr);

    /// Asks the player for the code in a prompt. A second prompt before the first is answered replaces its user.
    static void GetRewardForCode(Text userId);
    static void GetRewardForCode(Text userId, Text code);
    static void SendProfile(Text profile);
    static void GetProfile(Text code);

    void GetReward(Text userId, Text code);

    /// The time stamp of a request: the local year, month, day and hour without leading zeros, as 2024-3-7-9.
    static std::string TimeStamp(DateTime now);
    /// The signature of a signed text: its MD5 as lowercase hex, with every character outside ASCII as "?".
    static std::string Sign(std::string_view text);

    /// The servers' answers to a redemption, a stored profile and a read one, each told through the events above.
    static void ReadRewardAnswer(const std::string& text, bool showPopups);
    static void ReadSentProfileAnswer(const std::string& text);
    static void ReadProfileAnswer(const std::string& text);

private:
    void OnPromptFinished(Text code);
    void OnPromptCancelled();
    void StopListeningToPrompt();
    Routine GetRewardFromServer(std::string userId, std::string code);
    Routine SendProfileToServer(std::string profile);
    Routine GetProfileFromServer(std::string datapoint);
    static void FailRedemption(Text code, bool showPopups);

    static inline RunLocal<std::string> userId;
    static inline RunLocal<Ref<QXRewardForCode>> instance;
    bool promptSubscribed_ = false;
};

}  // namespace sdk
