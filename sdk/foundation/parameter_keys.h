#pragma once

#include <string>

// The SDK's vocabulary: configuration keys, fixed values and its version.

namespace sdk {

struct SDKVersion {
    static constexpr const char* Version = "2.107.1";
    static constexpr bool IsDevelopment = false;
};

/// Keys of the local configuration. The first two log keys are read from the remote one too.
struct ParameterKeys {
    static constexpr const char* ScriptVersion = "1.2";  ///< The version of this set of keys.

    static constexpr const char* QX_LOG_LEVEL = "QX_LOG_LEVEL";        ///< A `QXLogLevel` word.
    static constexpr const char* KVSDK_SHOW_LOGS = "KVSDK_SHOW_LOGS";  ///< A `ShowLogs` name; wins over the word.
    static constexpr const char* QX_DEBUG_LIMIT = "QX_DEBUG_LIMIT";    ///< Lines in the debug console.
    static constexpr const char* QX_DEBUG_ON = "QX_DEBUG_ON";
    static constexpr const char* QX_GPGS_AUTO_LOGIN = "QX_GPGS_AUTO_LOGIN";
    static constexpr const char* IsLandscape = "isLandscape";
    static constexpr const char* XmlUpdateInterval_hours = "xmlUpdateInterval_hours";
    static constexpr const char* AppId = "appId";     ///< The app's store id.
    static constexpr const char* XmlUrl = "xmlUrl";   ///< The main remote configuration.
    static constexpr const char* FtpUrl = "ftp_url";  ///< The folder of the campaign documents.
};

/// Keys of the remote configuration.
struct RemoteParameterKeys {
    static constexpr const char* QX_CONSENT_OFF = "QX_CONSENT_OFF";
    static constexpr const char* QX_CROSS_PROMO_CONFIG = "QX_CROSS_PROMO_CONFIG";  ///< An address.
    static constexpr const char* QX_TESTER_GUI_ON = "QX_TESTER_GUI_ON";
    static constexpr const char* QX_SHOW_FPS = "QX_SHOW_FPS";
    static constexpr const char* QX_FPS_FRQ = "QX_FPS_FRQ";  ///< The frame-rate counter's sampling period.
    static constexpr const char* QX_FPS_POS = "QX_FPS_POS";
    static constexpr const char* QX_MEM_COUNTER_SHOW = "QX_MEM_COUNTER_SHOW";
    static constexpr const char* QX_MEM_COUNTER_POS = "QX_MEM_COUNTER_POS";
    static constexpr const char* QX_MG_FIRST_BANNER_ANIM = "QX_MG_FIRST_BANNER_ANIM";
    static constexpr const char* QX_GUAC_REPORT_NUMBER_OF_AD = "QX_GUAC_REPORT_NUMBER_OF_AD";
};

/// Fixed values, and the defaults of the local keys.
struct ParameterValues {
    static constexpr const char* TRUE = "TRUE";
    static constexpr const char* FALSE = "FALSE";

    static constexpr const char* IsLandscapeDefault = TRUE;
    static constexpr const char* XmlUpdateInterval_hoursDefault = "2";
    static constexpr const char* AppIdDefault = "com.Korvane.KVSDK";
    /// These are settings, in the resource Quorix/common/default_addresses.
    static std::string SupportUrlDefault();
    /// The more-games page of the house network, ending in "/".
    static std::string EverbadgeUrlDefault();
    /// The store's service that tells of an app by its id: scheme and host.
    static std::string AppLookupUrlDefault();
    static std::string XmlUrlDefault();
    static std::string FtpUrlDefault();

    /// Where a counter sits on the screen.
    struct QX_COUNTER_POS {
        static constexpr const char* TOP_LEFT = "TLEFT";
        static constexpr const char* TOP_CENTER = "TCENTER";
        static constexpr const char* TOP_RIGHT = "TRIGHT";
        static constexpr const char* MIDDLE_LEFT = "MLEFT";
        static constexpr const char* MIDDLE_CENTER = "MCENTER";
        static constexpr const char* MIDDLE_RIGHT = "MRIGHT";
        static constexpr const char* BOTTOM_LEFT = "BLEFT";
        static constexpr const char* BOTTOM_CENTER = "BCENTER";
        static constexpr const char* BOTTOM_RIGHT = "BRIGHT";
    };
};

/// The configuration's keys in the stored settings.
struct StoredPrefsKeys {
    static constexpr const char* QXLoadedCampaign = "QXLoadedCampaign";
    static constexpr const char* QX_NEW_START_CNF_FOR_TEST = "QX_NEW_START_CNF_FOR_TEST";
    static constexpr const char* QX_NEW_SINGLE_START_CNF_FOR_TEST = "QX_NEW_SINGLE_START_CNF_FOR_TEST";
    static constexpr const char* HAVE_XML_FROM_SERVER = "HAVE_XML_FROM_SERVER";  ///< 0 after a start without one.
    static constexpr const char* QX_BLOCK_ADS_AFTER_INAPP = "QX_BLOCK_ADS_AFTER_INAPP";
    static constexpr const char* QX_CONSENT_ADS = "QX_CONSENT_ADS";  ///< The last answer about advertising: 0 or 1.
    static constexpr const char* QX_NUMBER_OF_STARTS = "QX_NUMBER_OF_STARTS";
    static constexpr const char* QX_SESSION_TIME = "QX_SESSION_TIME";  ///< Seconds of play over all runs.

    /// The address of the cross-promotion configuration that was loaded last.
    static constexpr const char* QX_CP_CONF = "QX_CP_CONF";
    // The start-up ad's switches, copied from the remote keys of the same names.
    static constexpr const char* QX_CP_START_ON = "QX_CP_START_ON";
    static constexpr const char* QX_CP_START_IS_VIDEO = "QX_CP_START_IS_VIDEO";
    static constexpr const char* QX_CP_AFTER_WHICH_START = "QX_CP_AFTER_WHICH_START";
};

}  // namespace sdk
