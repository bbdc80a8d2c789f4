#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace audio {

// The order the music tracks play in: shuffled rounds in which every track plays once before
// any plays again, and a new round never opens with the track that closed the last.
class Playlist {
  public:
    Playlist(int count, std::uint32_t seed);

    // The next track's index, or -1 when there are no tracks.
    int next();

  private:
    std::vector<int> round_;
    std::size_t at_ = 0;
    int last_ = -1;
    std::mt19937 random_;
};

}  // namespace audio
