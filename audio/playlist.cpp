/*
 * Deals track indexes from a vector that is reshuffled once used up; starting at its end makes the
 * first call shuffle too.
 */
#include "audio/playlist.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace audio {

Playlist::Playlist(int count, std::uint32_t seed) : random_(seed) {
    round_.resize(count > 0 ? count : 0);
    std::iota(round_.begin(), round_.end(), 0);
    at_ = round_.size();
}

int Playlist::next() {
    if (round_.empty()) return -1;
    if (at_ == round_.size()) {
        std::shuffle(round_.begin(), round_.end(), random_);
        // If 2 came last, a shuffle to 2 0 1 becomes 1 0 2.
        if (round_.size() > 1 && round_.front() == last_) std::swap(round_.front(), round_.back());
        at_ = 0;
    }
    last_ = round_[at_++];
    return last_;
}

}  // namespace audio
