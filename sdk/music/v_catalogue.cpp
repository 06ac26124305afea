/*
 * Builds the playlists from the service's catalogue reply and hands out their songs in turn. Each
 * playlist is tagged and shuffled once while it is read, so later rounds repeat the same order.
 */
#include "sdk/music/v_catalogue.h"

#include <algorithm>

#include "sdk/music/v_utils.h"

namespace sdk::music {
namespace {

/// Ids and durations come as texts or as numbers.
std::string TextOf(const Json& value) { return value.IsNumber() ? value.Dump() : value.TextOr(""); }

PlaylistPtr ReadPlaylist(const Json& json) {
    const auto playlist = std::make_shared<Playlist>(Playlist{json["id"].IntOr(0), TextOf(json["title"])});
    for (int i = 0; i < json["songs"].Size(); ++i) {
        const Json& song = json["songs"][i];
        playlist->songs.push_back({TextOf(song["id"]), TextOf(song["title"]), TextOf(song["artist"]),
                                   TextOf(song["album"]), TextOf(song["duration"]), TextOf(song["site"])});
    }
    playlist->TagSongsWithPlaylist();
    playlist->RandomizeSongOrder();
    return playlist;
}

}  // namespace

std::optional<Song> Playlist::GetNextSong() {
    if (songs.empty()) return std::nullopt;
    // The place may stand one past the end after the last song. With three songs the calls give 0,
    // 1, 2 and then 0 again.
    if (m_currentSong >= songs.size()) m_currentSong = 0;
    return songs[m_currentSong++];
}

void Playlist::TagSongsWithPlaylist() {
    for (Song& song : songs) song.playlist = id;
}

void Playlist::RandomizeSongOrder() { VUtils::Shuffle(songs); }

void VCatalogue::CreateCatalogue(const Json& reply) {
    // Playlists handed out earlier live on with their holders, since ownership is shared.
    playlists_.clear();
    for (int i = 0; i < reply["catalog"].Size(); ++i) playlists_.push_back(ReadPlaylist(reply["catalog"][i]));
}

PlaylistPtr VCatalogue::GetPlaylistByID(int id) const {
    const auto found = std::ranges::find(playlists_, id, &Playlist::id);
    return found == playlists_.end() ? nullptr : *found;
}

PlaylistPtr VCatalogue::GetPlaylistByIndex(int index) const {
    // With three playlists, both -1 and 3 give the first.
    return playlists_.empty() ? nullptr : playlists_[index >= 0 && index < Count(playlists_) ? index : 0];
}

}  // namespace sdk::music
