#pragma once

#include "platform/core/json.h"
#include "platform/engine.h"

namespace sdk::music {

struct Song {
    std::string id, title, artist, album, duration;
    std::string site;  ///< A web page about it.
    int playlist = 0;  ///< The id of the playlist it came from.

    bool operator==(const Song&) const = default;
};

struct Playlist {
    int id = 0;
    std::string title;
    std::vector<Song> songs;   ///< Shuffled once.
    size_t m_currentSong = 0;  ///< The place of the song handed out next.

    /// Goes round and round; nothing when there are no songs.
    std::optional<Song> GetNextSong();
    /// Marks each song as this playlist's.
    void TagSongsWithPlaylist();
    void RandomizeSongOrder();
};

using PlaylistPtr = std::shared_ptr<Playlist>;

/// The service's playlists.
class VCatalogue {
public:
    /// Replaces the playlists by those of a catalogue reply.
    void CreateCatalogue(const Json& reply);

    const std::vector<PlaylistPtr>& GetAllPlaylists() const { return playlists_; }
    PlaylistPtr GetPlaylistByID(int id) const;
    /// The first playlist for an index that is out of range; null when there is none.
    PlaylistPtr GetPlaylistByIndex(int index) const;

private:
    std::vector<PlaylistPtr> playlists_;
};

}  // namespace sdk::music
