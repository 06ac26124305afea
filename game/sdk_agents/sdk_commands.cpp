/*
 * Turns button presses into calls to the social, ad, preference and SDK layers. The commands keep
 * no state of their own and pass the press straight on; REGISTER makes each class known by name
 * with ButtonCommand as its base.
 */
#include "game/sdk_agents/sdk_commands.h"

#include "game/foundation/settings/pref_names.h"
#include "game/sdk_agents/ad_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/sdk_agents/social_agent.h"
#include "sdk/consent_analytics/qx_localization_manager.h"
#include "sdk/facade/quorix.h"

namespace game {

void TwitterFollowCommand::HandlePressed(Button&) { SocialAgent::FollowTwitter(); }

void FacebookLikeCommand::HandlePressed(Button&) { SocialAgent::LikeFacebook(); }

void RateThisAppCommand::HandlePressed(Button&) { SocialAgent::RateThisApp(); }

// The button's world position goes along so that the panel can be anchored there.
void SocialShareCommand::HandlePressed(Button& pressed) { SocialAgent::OpenSharePanel(pressed.Owner().Position()); }

void OpenAppStorePageCommand::HandlePressed(Button&) {
    Log::Info("OpenAppStorePageCommand");
    // Stored before the page opens, so it records the press and not whether a review was written.
    RemotePrefsAgent::SetInt(PrefKey(PrefNamesInt::WasAppRated), 1);
    sdk::Quorix::DisplayAppReviewPage(sdk::Quorix::GetLocalParameter("appId"));
}

void ShowMoreGamesCommand::HandlePressed(Button&) { AdManager::ShowMoreGames(); }

void SaveToCloudCommand::HandlePressed(Button&) { RemotePrefsAgent::Save(); }

// The base OnCreate still has to run, as this override replaces it. The region is checked once, at
// creation.
void RodoCommandButton::OnCreate() {
    ButtonCommand::OnCreate();
    Owner().SetActive(sdk::QXLocalizationManager::IsInEu());
}

void RodoCommandButton::HandlePressed(Button&) { sdk::Quorix::ChangeConsents(); }

void OpenTwitterCommand::HandlePressed(Button&) {
    sdk::Quorix::ShowPopup("Login required", "Login to your twitter account first.", "OK");
}

void OpenTwitterCommand::RestoreAds() {
    AdManager::UnblockAllAds();
    AdManager::ShowProperBannerIfPossible();
}

REGISTER(TwitterFollowCommand, ButtonCommand) {}
REGISTER(FacebookLikeCommand, ButtonCommand) {}
REGISTER(RateThisAppCommand, ButtonCommand) {}
REGISTER(SocialShareCommand, ButtonCommand) {}
REGISTER(OpenAppStorePageCommand, ButtonCommand) {}
REGISTER(ShowMoreGamesCommand, ButtonCommand) {}
REGISTER(SaveToCloudCommand, ButtonCommand) {}
REGISTER(RodoCommandButton, ButtonCommand) {}
REGISTER(OpenTwitterCommand, ButtonCommand) {}
// Adds no handler, so a press does only what ButtonCommand itself does.
REGISTER(OpenFacebookCommand, ButtonCommand) {}

}  // namespace game
