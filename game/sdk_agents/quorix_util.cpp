/*
 * Fetches remote configuration values as text and turns them into numbers, switches and lists,
 * falling back to the caller's default. All readers go through GetRemoteParameter, and the label
 * component at the end uses the whole-number reader to refresh itself on start-up and
 * configuration events.
 */
#include "game/sdk_agents/quorix_util.h"

#include "game/foundation/startup/application_initialization.h"
#include "game/ui/widgets/counters.h"
#include "platform/core/text.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/service_settings.h"

namespace game {

std::string QuorixUtil::GetRemoteParameter(const RemoteKey& key) { return sdk::Quorix::GetRemoteParameter(key.text); }

namespace {

/// Decimals may group their whole digits with ",", as in 1,250.5. A "," before the first digit or after the decimal
/// point or the exponent stays, and so makes the text no number.
std::string WithoutDigitGroups(std::string_view text) {
    std::string plain;
    bool digitSeen = false, wholePart = true;
    for (const char c : text) {
        // "1,250.5" becomes "1250.5", while ",5" and "1.5,2" keep their comma. The length of a
        // group plays no part: "12,5" becomes "125".
        if (c == ',' && digitSeen && wholePart) continue;
        if (c >= '0' && c <= '9') digitSeen = true;
        if (c == '.' || c == 'e' || c == 'E') wholePart = false;
        plain += c;
    }
    return plain;
}

}  // namespace

// Text that is no number at all is told, with its key; which values make sense is the caller's to say.

int QuorixUtil::GetRemoteParameterInt(const RemoteKey& key, int defaultValue) {
    // Unlike the decimal reader, this passes the text on with its commas in place.
    return sdk::ParseRemoteNumber(key.text, GetRemoteParameter(key), std::numeric_limits<int>::lowest(),
                                  std::numeric_limits<int>::max())
        .value_or(defaultValue);
}

float QuorixUtil::GetRemoteParameterFloat(const RemoteKey& key, float defaultValue) {
    // The lower bound has to be lowest(): for float, min() is the smallest positive normal value
    // and would shut out zero and negatives.
    return sdk::ParseRemoteNumber(key.text, WithoutDigitGroups(GetRemoteParameter(key)),
                                  std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max())
        .value_or(defaultValue);
}

bool QuorixUtil::GetRemoteParamBool(const RemoteKey& key, bool defaultValue) {
    const std::string text = GetRemoteParameter(key);
    // The default applies only to empty text. "TRUE" is true, but "1" or "yes" gives false even
    // when the default is true.
    return text.empty() ? defaultValue : ToLower(text) == boolTrueValue;
}

std::optional<std::vector<int>> QuorixUtil::GetRemoteParamIntArray(const RemoteKey& key) {
    const std::string text = GetRemoteParameter(key);
    if (text.empty()) return std::nullopt;
    std::vector<int> numbers;
    for (const std::string& item : Split(text, ';')) {
        // "3;x;10" gives 3 and 10. Text with no readable number gives an empty list, which callers
        // can tell from the missing one above.
        if (const auto number = TryParseInt(item)) numbers.push_back(*number);
    }
    return numbers;
}

void DisplayRemoteParamInt::OnFirstFrame() {
    ApplicationInitialization::InitializedEvent->Subscribe(this, &DisplayRemoteParamInt::UpdateDisplay);
    ApplicationInitialization::Refresh->Subscribe(this, &DisplayRemoteParamInt::UpdateDisplay);
    // Start-up may already be over when this component appears, so it does not wait for an event.
    UpdateDisplay();
}

void DisplayRemoteParamInt::OnDestroy() {
    // Mirrors the two subscriptions, so neither event calls a destroyed component.
    ApplicationInitialization::InitializedEvent->Unsubscribe(this, &DisplayRemoteParamInt::UpdateDisplay);
    ApplicationInitialization::Refresh->Unsubscribe(this, &DisplayRemoteParamInt::UpdateDisplay);
}

void DisplayRemoteParamInt::UpdateDisplay() {
    // Before start-up ends the label keeps its present content instead of showing the default 0.
    if (!countDisplay || !ApplicationInitialization::IsInitialized()) return;
    countDisplay->SetCount(QuorixUtil::GetRemoteParameterInt(paramName, 0));
}

REGISTER(DisplayRemoteParamInt, Component) { FIELDS(countDisplay, paramName); }

}  // namespace game
