// The thumbnail cache's bound: a player who browses many folders over the years would
// otherwise fill the cache directory without end.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

// Past this many bytes the cache is trimmed to three quarters of it, some 5,000 thumbnails.
constexpr int64_t kMaxThumbCacheBytes = int64_t{96} << 20;

// Whether name is one the cache gives a thumbnail: 16 lowercase hex digits and ".jpg".
bool isThumbCacheName(const std::string& name);

// Removes what a killed game left half written in dir: temporary files under the names the
// cache gives them while they are written, and nothing else. Returns how many. For the start,
// before any thumbnail is made.
int removeThumbLeftovers(const std::string& dir);

// Removes the least recently used thumbnails of dir (by modification time, which a read from
// the cache renews) until they hold at most three quarters of maxBytes, when they hold more
// than maxBytes; returns how many were removed. Only regular files under a thumbnail's name
// count; links (dir itself one included, which is then left alone), subfolders and files of
// other names are never touched.
int trimThumbCache(const std::string& dir, int64_t maxBytes = kMaxThumbCacheBytes);

}  // namespace ui
