/*
 * Registers the names of the enums declared in quorix_types.h. Each list repeats its enumerators
 * by hand, so one that is added or renamed there has to be changed here too.
 */
#include "sdk/facade/quorix_types.h"

namespace sdk {

REGISTER_ENUM(AdVariant, standard, background, main_menu);
REGISTER_ENUM(BannerPosition, bottom_left, bottom_center, bottom_right, up_left, up_center, up_right);
REGISTER_ENUM(LeaderboardTimeScope, all, today, week);
REGISTER_ENUM(QXFunctionality, banners, interestitials, videos, more_games, offer_walls, interactive_icons, game_center,
              facebook);
REGISTER_ENUM(QXGameState, gameplay, main_menu, store);
// Only names are listed; their values are not counted from 0 but double from 2 to 2048 in the
// header.
REGISTER_ENUM(QXCalendarUnit, Era, Year, Month, Day, Hour, Minute, Second, Week, Weekday, WeekdayOrdinal, Quarter);
REGISTER_ENUM(QXFBSite, korvane);
REGISTER_ENUM(GPLogLevel, VERBOSE, INFO, WARNING, ERROR);
REGISTER_ENUM(HTTPMethod, GET, POST);
REGISTER_ENUM(GAProgressionStatus, Undefined, Start, Complete, Fail);
REGISTER_ENUM(GAResourceFlowType, Undefined, Source, Sink);
REGISTER_ENUM(GADimensionDef1, MusicSettings_On, MusicSettings_Off, AB_level_test_100818, AB_level_test_100817);
REGISTER_ENUM(GADimensionDef2, test2);
REGISTER_ENUM(GADimensionDef3, test3);

}  // namespace sdk
