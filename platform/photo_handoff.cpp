#include "platform/photo_handoff.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// A frame drains at most this many messages; the rest wait for the next one.
constexpr int kMaxMessagesPerReceive = 16;
// Where the socket lives when there is no runtime directory, inside the data directory.
constexpr const char* kPrivateFolder = "/handoff";

// Empty when the directory that holds the socket is this user's own and closed to everyone
// else, else why not (German, for the console). Anyone else who could write there could bind
// the socket's name first and be handed the photos.
std::string socketDirFault(const std::string& socketPath) {
    const std::string dir = socketPath.substr(0, socketPath.rfind('/'));
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return dir + ": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return dir + " ist kein Ordner";
    if (st.st_uid != ::geteuid()) return dir + " gehört einem anderen Benutzer";
    if ((st.st_mode & 07777) != 0700) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return dir + " ist mit den Rechten " + mode + " nicht nur diesem Benutzer zugänglich";
    }
    return {};
}

// Whether the message came from a process of this user, by the credentials the kernel
// attached to it.
bool fromThisUser(msghdr& msg) {
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS &&
            c->cmsg_len == CMSG_LEN(sizeof(ucred))) {
            ucred cred{};
            std::memcpy(&cred, CMSG_DATA(c), sizeof cred);
            return cred.uid == ::geteuid();
        }
    }
    return false;
}

// The socket address of a file path. A path too long for sun_path is reached through
// /proc/self/fd and a descriptor of its directory, held as long as the address.
class Address {
  public:
    explicit Address(const std::string& path) {
        if (fits(path)) {
            set(path);
            return;
        }
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos) return;
        const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
        dirFd_ = ::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dirFd_ < 0) return;
        const std::string viaFd =
            "/proc/self/fd/" + std::to_string(dirFd_) + "/" + path.substr(slash + 1);
        if (fits(viaFd)) set(viaFd);
    }
    ~Address() {
        if (dirFd_ >= 0) ::close(dirFd_);
    }
    Address(const Address&) = delete;
    Address& operator=(const Address&) = delete;

    bool valid() const { return len_ > 0; }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&addr_); }
    socklen_t length() const { return len_; }

  private:
    static bool fits(const std::string& path) {
        return path.size() < sizeof(sockaddr_un::sun_path);
    }

    void set(const std::string& path) {
        addr_.sun_family = AF_UNIX;
        std::memcpy(addr_.sun_path, path.c_str(), path.size() + 1);
        len_ = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    }

    sockaddr_un addr_{};
    socklen_t len_ = 0;
    int dirFd_ = -1;
};

int datagramSocket() {
    return ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

bool connectTo(int fd, const Address& address) {
    int rc = 0;
    do {
        rc = ::connect(fd, address.get(), address.length());
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// Whether a socket is bound at the address; one that cannot be asked counts as answering,
// so that it is never removed.
bool answers(const Address& address) {
    const int fd = datagramSocket();
    if (fd < 0) return true;
    const bool connected = connectTo(fd, address);
    const int err = errno;
    ::close(fd);
    return connected || err != ECONNREFUSED;
}

}  // namespace

std::string photoHandoffSocket(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') return dir + kPrivateFolder + "/vostrel.sock";
    char name[64];
    std::snprintf(name, sizeof name, "/vostrel-%llx-%llx.sock",
                  static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    return runtime + std::string(name);
}

bool handablePath(const std::string& path) {
    return !path.empty() && path[0] == '/' && path.size() < PATH_MAX &&
           path.find('\0') == std::string::npos;
}

bool handPhotoOver(const std::string& dir, const std::string& path, std::string* refused) {
    if (!handablePath(path)) return false;
    const std::string socketPath = photoHandoffSocket(dir);
    if (socketPath.empty()) return false;
    const std::string fault = socketDirFault(socketPath);
    if (!fault.empty()) {
        if (refused) *refused = fault;
        return false;
    }
    const Address address(socketPath);
    if (!address.valid()) return false;
    const int fd = datagramSocket();
    if (fd < 0) return false;
    bool sent = false;
    if (connectTo(fd, address)) {
        ssize_t n = 0;
        do {
            n = ::send(fd, path.data(), path.size(), MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        sent = n == static_cast<ssize_t>(path.size());
    }
    ::close(fd);
    return sent;
}

PhotoHandoffListener::PhotoHandoffListener(const std::string& dir) {
    path_ = photoHandoffSocket(dir);
    if (path_.empty()) {
        error_ = std::strerror(ENOENT);
        return;
    }
    // Made private here; one already there is taken only as the check below finds it.
    const std::string privateFolder = dir + kPrivateFolder;
    if (path_.rfind(privateFolder + "/", 0) == 0) ::mkdir(privateFolder.c_str(), 0700);
    error_ = socketDirFault(path_);
    if (!error_.empty()) return;
    const Address address(path_);
    if (!address.valid()) {
        error_ = std::strerror(ENAMETOOLONG);
        return;
    }
    fd_ = datagramSocket();
    const int passCredentials = 1;
    if (fd_ < 0 ||
        ::setsockopt(fd_, SOL_SOCKET, SO_PASSCRED, &passCredentials, sizeof passCredentials) != 0) {
        error_ = std::strerror(errno);
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return;
    }
    int rc = ::bind(fd_, address.get(), address.length());
    if (rc != 0 && errno == EADDRINUSE) {
        struct stat st {};
        if (::lstat(path_.c_str(), &st) == 0 && !S_ISSOCK(st.st_mode)) {
            errno = EEXIST;
        } else if (answers(address)) {
            state_ = State::InUse;
        } else {
            ::unlink(path_.c_str());
            rc = ::bind(fd_, address.get(), address.length());
        }
    }
    struct stat st {};
    // The directory is the user's own already; the mode keeps the socket so should it change.
    if (rc == 0 && (::chmod(path_.c_str(), 0600) != 0 || ::lstat(path_.c_str(), &st) != 0)) {
        ::unlink(path_.c_str());
        rc = -1;
    }
    if (rc != 0) {
        if (state_ != State::InUse) error_ = std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        return;
    }
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    state_ = State::Listening;
}

PhotoHandoffListener::~PhotoHandoffListener() {
    if (fd_ < 0) return;
    ::close(fd_);
    // Only the file this listener made: one that replaced it belongs to someone else.
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_) {
        ::unlink(path_.c_str());
    }
}

std::vector<std::string> PhotoHandoffListener::receive() {
    std::vector<std::string> paths;
    if (fd_ < 0) return paths;
    char buf[PATH_MAX];
    for (int i = 0; i < kMaxMessagesPerReceive; ++i) {
        iovec iov{buf, sizeof buf};
        // Room for the sender's credentials alone: the kernel closes any descriptors sent
        // along, which do not fit, and says so in MSG_CTRUNC.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(fd_, &msg, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if ((msg.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0 || !fromThisUser(msg)) continue;
        std::string path(buf, static_cast<size_t>(n));
        if (handablePath(path)) paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace platform
