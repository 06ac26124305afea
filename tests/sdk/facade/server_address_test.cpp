/*
 * Checks addresses through CheckServerAddress, which answers with empty text for an accepted
 * address and with other text for a refused one.
 */
#include "sdk/facade/server_address.h"

#include <gtest/gtest.h>

namespace sdk {
namespace {

TEST(ServerAddress, TakesHttpAddressesWithAHostThatPathsCanFollow) {
    for (const char* good : {"http://127.0.0.1:8080", "https://example.invalid/", "HTTP://host/base"}) {
        EXPECT_EQ(CheckServerAddress(good), "") << good;
    }
    // Refused are a missing or foreign scheme, an empty host, a query and a fragment.
    for (const char* bad :
         {"", "127.0.0.1:8080", "ftp://host", "http://", "http://:8080", "http://host/?a=1", "http://host#top"}) {
        EXPECT_NE(CheckServerAddress(bad), "") << bad;
    }
}

}  // namespace
}  // namespace sdk
