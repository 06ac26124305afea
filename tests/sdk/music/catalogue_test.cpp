/*
 * Fills a catalogue from JSON and checks which songs its playlists hand out and how playlists are
 * found by id and by index. The one catalogue object is filled twice, and the last check needs the
 * second, empty list to replace the first.
 */
#include <gmock/gmock.h>

#include "sdk/music/v_catalogue.h"
#include "tests/support/engine_test.h"

namespace sdk::music {
namespace {

class Catalogue : public EngineTest {};

TEST_F(Catalogue, HandsOutEachPlaylistsShuffledSongsRoundAndRound) {
    VCatalogue catalogue;
    // The first song names playlist 99 and the second has a number for its id, yet the test
    // expects playlist 7 and the text "2".
    catalogue.CreateCatalogue(Json::Parse(R"({"catalog": [
        {"id": 7, "title": "Day", "songs": [{"id": "1", "playlist": 99}, {"id": 2}, {"id": "3"}]},
        {"id": 8, "title": "Empty"}]})"));
    ASSERT_EQ(catalogue.GetAllPlaylists().size(), 2u);

    Playlist& day = *catalogue.GetPlaylistByID(7);
    std::vector<std::string> handedOut;
    for (int i = 0; i < 6; ++i) {
        const std::optional<Song> song = day.GetNextSong();
        ASSERT_TRUE(song);
        EXPECT_EQ(song->playlist, 7);
        handedOut.push_back(song->id);
    }
    // The shuffled order is unknown, so the first round is compared as a set and the second must
    // repeat it exactly.
    EXPECT_THAT(std::vector(handedOut.begin(), handedOut.begin() + 3), testing::UnorderedElementsAre("1", "2", "3"));
    EXPECT_EQ(std::vector(handedOut.begin() + 3, handedOut.end()),
              std::vector(handedOut.begin(), handedOut.begin() + 3));
    EXPECT_FALSE(catalogue.GetPlaylistByID(8)->GetNextSong());

    // An index out of range gives the first playlist; a catalogue with none gives nothing.
    for (const int index : {-1, 2, 5}) EXPECT_EQ(catalogue.GetPlaylistByIndex(index)->id, 7) << index;
    EXPECT_EQ(catalogue.GetPlaylistByIndex(1)->id, 8);
    EXPECT_EQ(catalogue.GetPlaylistByID(9), nullptr);
    catalogue.CreateCatalogue(Json::Parse(R"({"catalog": []})"));
    EXPECT_EQ(catalogue.GetPlaylistByIndex(0), nullptr);
}

}  // namespace
}  // namespace sdk::music
