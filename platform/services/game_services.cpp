/*
 * Maps a saved-game status to its fixed text; the switch covers each enumerator, and a value
 * outside them falls through to "InternalError" instead of leaving the function without a result.
 */
#include "platform/services/game_services.h"

namespace platform {

const char* StatusName(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success: return "Success";
        case SavedGameStatus::TimeoutError: return "TimeoutError";
        case SavedGameStatus::InternalError: return "InternalError";
        case SavedGameStatus::AuthenticationError: return "AuthenticationError";
        case SavedGameStatus::BadInputError: return "BadInputError";
    }
    return "InternalError";
}

}  // namespace platform
