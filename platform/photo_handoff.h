#pragma once

#include <string>
#include <vector>

// A second start that finds a data directory's lock held hands the photo it was given to the
// game holding the lock, through a local datagram socket: one message, one absolute path.
namespace platform {

// Where the socket for dir lives: in $XDG_RUNTIME_DIR, named after the directory's device and
// inode, or in the folder "handoff" inside dir when there is no runtime directory. Empty when
// dir is missing. The socket is used only where its directory is the user's own with mode
// 0700: anyone else who could write there could take the socket's name and the photos.
std::string photoHandoffSocket(const std::string& dir);

// Whether a path can be handed over: absolute, without NUL bytes, shorter than PATH_MAX.
bool handablePath(const std::string& path);

// Hands path to the game listening for dir, without waiting; false when none took it. When the
// socket's directory is not the user's own, nothing is sent and *refused says why (German).
bool handPhotoOver(const std::string& dir, const std::string& path, std::string* refused = nullptr);

// The receiving end, for the game that holds dir's lock. The socket file is removed with it.
class PhotoHandoffListener {
  public:
    enum class State {
        Listening,
        InUse,        // another listener answers at the socket
        Unavailable,  // the socket cannot be made or its directory is not private; see error
    };

    // A socket file nobody answers at is left from a game that ended without removing it,
    // and is replaced.
    explicit PhotoHandoffListener(const std::string& dir);
    ~PhotoHandoffListener();
    PhotoHandoffListener(const PhotoHandoffListener&) = delete;
    PhotoHandoffListener& operator=(const PhotoHandoffListener&) = delete;

    State state() const { return state_; }
    const std::string& error() const { return error_; }

    // The paths handed over since the last call, oldest first; never waits. Messages from
    // another user's process (by the credentials the kernel attaches), that are no handable
    // path, too long, or carry more than their bytes are dropped.
    std::vector<std::string> receive();

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
    std::string path_;
    unsigned long long dev_ = 0;
    unsigned long long ino_ = 0;
};

}  // namespace platform
