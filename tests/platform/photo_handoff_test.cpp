/*
 * Exercises the handing of a photo's path from a second start of the game to the one already
 * running, over a local datagram socket whose place follows from the data directory and
 * XDG_RUNTIME_DIR. A typical test builds a PhotoHandoffListener, sends through handPhotoOver or a
 * raw socket, and then calls receive, which returns the waiting paths in order. The raw senders
 * carry messages that handPhotoOver refuses or cannot form. Because the socket's place depends on
 * the process environment, the fixture sets the variable anew before each test, and some tests
 * then change it.
 */
#include "platform/photo_handoff.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using platform::handPhotoOver;
using platform::PhotoHandoffListener;
using State = PhotoHandoffListener::State;
using Paths = std::vector<std::string>;

class PhotoHandoff : public TempDir {
  protected:
    void SetUp() override {
        TempDir::SetUp();
        data = at("data");
        run = at("run");
        std::filesystem::create_directory(data);
        // As the session's runtime directory is: the user's own and closed to everyone else.
        ASSERT_EQ(::mkdir(run.c_str(), 0700), 0);
        setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    }

    // A datagram socket connected to the listener's socket, for messages the sender never
    // writes; -1 when it cannot connect.
    int rawSender() const {
        const std::string path = platform::photoHandoffSocket(data);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The address has to hold the path and its closing zero; on Linux sun_path has 108 bytes,
        // so the longest path that passes has 107.
        if (path.size() >= sizeof addr.sun_path) return -1;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    std::string data;
    std::string run;
};

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The directory iterator holds a descriptor of its own while it counts, so only the difference
// between two calls means anything.
size_t openDescriptors() {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                             std::filesystem::directory_iterator()));
}

// Sends bytes as one datagram, with a descriptor of the sender's along when `withFd`.
bool sendRaw(int fd, const std::string& bytes, bool withFd) {
    iovec iov{const_cast<char*>(bytes.data()), bytes.size()};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (withFd) {
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        const int passed = STDIN_FILENO;
        std::memcpy(CMSG_DATA(c), &passed, sizeof passed);
    }
    // An empty datagram is a real message: sendmsg returns 0 for it, which equals bytes.size(), so
    // it counts as sent.
    return ::sendmsg(fd, &msg, MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

TEST_F(PhotoHandoff, PathsArriveInOrderThroughAPrivateSocketRemovedAtTheEnd) {
    const std::string socket = platform::photoHandoffSocket(data);
    ASSERT_EQ(socket.rfind(run + "/vostrel-", 0), 0u) << socket;
    {
        PhotoHandoffListener listener(data);
        ASSERT_EQ(listener.state(), State::Listening) << listener.error();
        struct stat st {};
        ASSERT_EQ(::lstat(socket.c_str(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // With nothing waiting, receive has to return at once; a blocking read would hang the test
        // here.
        EXPECT_TRUE(listener.receive().empty());

        EXPECT_TRUE(handPhotoOver(data, "/home/anna/Bilder/Strand.jpg"));
        EXPECT_TRUE(handPhotoOver(data, "/home/anna/Bilder/Berg mit Schnee.png"));
        EXPECT_EQ(listener.receive(),
                  (Paths{"/home/anna/Bilder/Strand.jpg", "/home/anna/Bilder/Berg mit Schnee.png"}));
        EXPECT_TRUE(listener.receive().empty());
    }
    EXPECT_FALSE(exists(socket));
    EXPECT_FALSE(handPhotoOver(data, "/home/anna/Bilder/Strand.jpg"));
}

TEST_F(PhotoHandoff, ASecondListenerIsRefusedWhileTheFirstKeepsItsSocket) {
    PhotoHandoffListener first(data);
    ASSERT_EQ(first.state(), State::Listening) << first.error();
    {
        PhotoHandoffListener second(data);
        EXPECT_EQ(second.state(), State::InUse);
        EXPECT_TRUE(second.receive().empty());
    }
    // The second listener has ended by now; had it taken the shared socket name down with it, the
    // first would be cut off.
    EXPECT_TRUE(exists(platform::photoHandoffSocket(data)));
    EXPECT_TRUE(handPhotoOver(data, "/tmp/a.jpg"));
    EXPECT_EQ(first.receive(), Paths{"/tmp/a.jpg"});
}

TEST_F(PhotoHandoff, ASocketLeftByAnEndedGameIsReplacedAndAnyOtherFileKept) {
    const std::string socket = platform::photoHandoffSocket(data);
    {
        // Bound and closed without removing its file, as after a crash.
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, socket.c_str(), socket.size() + 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    // The file is still there, but no open socket is behind it, so the sender must report failure
    // and not judge by the file alone.
    EXPECT_FALSE(handPhotoOver(data, "/tmp/a.jpg")) << "a stale socket took the photo";
    {
        PhotoHandoffListener listener(data);
        ASSERT_EQ(listener.state(), State::Listening) << listener.error();
        EXPECT_TRUE(handPhotoOver(data, "/tmp/a.jpg"));
        EXPECT_EQ(listener.receive(), Paths{"/tmp/a.jpg"});
    }

    // The listener above removed its socket at the end of its block, so the name is free for a
    // plain file, which must survive the failed start unchanged.
    writeText(socket, "kein Socket");
    PhotoHandoffListener listener(data);
    EXPECT_EQ(listener.state(), State::Unavailable);
    EXPECT_FALSE(listener.error().empty());
    EXPECT_EQ(readText(socket), "kein Socket");
}

TEST_F(PhotoHandoff, MessagesThatAreNoPathAreDropped) {
    struct Case {
        const char* what;
        std::string bytes;
        bool withFd;
    };
    // One slash and PATH_MAX - 1 letters make PATH_MAX bytes, one too many, since PATH_MAX counts
    // the closing zero. With 4096, as on Linux, the longest path accepted has 4095 bytes.
    const std::string longPath = "/" + std::string(PATH_MAX - 1, 'a');
    const Case cases[] = {
        {"longer than the buffer", "/" + std::string(PATH_MAX + 100, 'a'), false},
        {"PATH_MAX bytes", longPath, false},
        {"relative", "Bilder/Strand.jpg", false},
        {"with a NUL byte", std::string("/tmp/a.jpg\0/etc/passwd", 22), false},
        {"empty", "", false},
        {"with a descriptor", "/tmp/a.jpg", true},
    };
    PhotoHandoffListener listener(data);
    ASSERT_EQ(listener.state(), State::Listening) << listener.error();
    const int fd = rawSender();
    ASSERT_GE(fd, 0);
    for (const Case& c : cases) {
        ASSERT_TRUE(sendRaw(fd, c.bytes, c.withFd)) << c.what;
        // The bytes of the descriptor case are a good path by themselves, so handPhotoOver could
        // deliver them and add a path to the result expected below.
        if (!c.withFd) {
            EXPECT_FALSE(handPhotoOver(data, c.bytes)) << c.what;
        }
    }
    // Sent last, so that it arrives only if the bad messages queued before it do not end the
    // reading.
    const std::string fine = longPath.substr(0, PATH_MAX - 1);
    ASSERT_TRUE(sendRaw(fd, fine, false));
    ::close(fd);
    // Counted after fd is closed and before receive, since a passed descriptor enters the
    // process's table only on reception.
    const size_t before = openDescriptors();
    EXPECT_EQ(listener.receive(), Paths{fine});
    EXPECT_EQ(openDescriptors(), before) << "a descriptor sent along was kept";
}

TEST_F(PhotoHandoff, NothingListeningMeansNothingHandedOver) {
    EXPECT_FALSE(handPhotoOver(data, "/tmp/a.jpg"));
    EXPECT_FALSE(exists(platform::photoHandoffSocket(data)));
    EXPECT_FALSE(handPhotoOver(at("missing"), "/tmp/a.jpg"));
    // XDG_RUNTIME_DIR still names a good directory here, so the missing data directory alone has
    // to make the listener unavailable.
    EXPECT_EQ(PhotoHandoffListener(at("missing")).state(), State::Unavailable);
}

TEST_F(PhotoHandoff, WorksWithoutARuntimeDirectoryAndInDirectoriesTooLongForAnAddress) {
    // Two names of 60 characters and the slash between them make 121, already more than the 108
    // bytes Linux gives a socket address.
    std::string deep = at(std::string(60, 'd') + "/" + std::string(60, 'e'));
    std::filesystem::create_directories(deep);
    // create_directories leaves the mode to the umask, which may open the folder to others, and a
    // listener refuses such a runtime directory.
    ASSERT_EQ(::chmod(deep.c_str(), 0700), 0);
    const struct {
        const char* what;
        const char* runtime;  // nullptr: unset
        std::string dataDir;
        std::string socketIn;
    } cases[] = {
        {"no runtime directory", nullptr, data, data + "/handoff"},
        {"a relative runtime directory", "run", data, data + "/handoff"},
        {"a long runtime directory", deep.c_str(), data, deep},
        {"a long data directory", nullptr, deep, deep + "/handoff"},
    };
    for (const auto& c : cases) {
        if (c.runtime) {
            setenv("XDG_RUNTIME_DIR", c.runtime, 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
        const std::string socket = platform::photoHandoffSocket(c.dataDir);
        EXPECT_EQ(std::filesystem::path(socket).parent_path(), c.socketIn) << c.what;
        // It ends with each pass, which frees the name: the first two cases share one socket path,
        // and a listener still alive from the first would make the second InUse.
        PhotoHandoffListener listener(c.dataDir);
        ASSERT_EQ(listener.state(), State::Listening) << c.what << ": " << listener.error();
        EXPECT_TRUE(handPhotoOver(c.dataDir, "/tmp/a.jpg")) << c.what;
        EXPECT_EQ(listener.receive(), Paths{"/tmp/a.jpg"}) << c.what;
    }
    struct stat st {};
    // The folder outlives the listeners. The mask takes in the setuid, setgid and sticky bits as
    // well, so the mode must be exactly read, write and enter for the owner.
    ASSERT_EQ(::stat((data + "/handoff").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u) << "the folder made for the socket";
}

// Anyone else who can write where the socket lives could bind its name first and be handed
// the photos, while the second start reported them handed over.
TEST_F(PhotoHandoff, ADirectoryOthersCanWriteToOrThatIsAnotherUsersIsNotUsed) {
    const uid_t nobody = 65534;
    // 0755 and 0711 give others no right to write, yet both are refused like the shared 01777: a
    // folder that others may merely read or enter is already too open.
    const struct {
        const char* what;
        const char* runtime;  // nullptr: unset, the data directory's own folder holds the socket
        mode_t mode;
        bool otherOwner;
    } cases[] = {
        {"a shared runtime directory", "shared", 01777, false},
        {"a runtime directory others may read", "open", 0755, false},
        {"another user's runtime directory", "theirs", 0700, true},
        {"a data directory's folder others may enter", nullptr, 0711, false},
    };
    for (const auto& c : cases) {
        // Giving a folder to another user takes root, so without it this case is passed over and
        // the others still run.
        if (c.otherOwner && ::geteuid() != 0) continue;
        const std::string folder = c.runtime ? at(c.runtime) : data + "/handoff";
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0) << c.what;
        // The umask cuts the mode given to mkdir, under 022 from 01777 to 01755 for example, while
        // chmod sets it exactly.
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0) << c.what;
        if (c.otherOwner) {
            ASSERT_EQ(::chown(folder.c_str(), nobody, nobody), 0) << c.what;
        }
        if (c.runtime) {
            setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
        const std::string socket = platform::photoHandoffSocket(data);
        ASSERT_EQ(std::filesystem::path(socket).parent_path(), folder) << c.what;
        PhotoHandoffListener listener(data);
        EXPECT_EQ(listener.state(), State::Unavailable) << c.what;
        // The message has to open with the folder's path; the space after it rules out a longer
        // path that merely begins the same.
        EXPECT_EQ(listener.error().rfind(folder + " ", 0), 0u)
            << c.what << ": " << listener.error();
        EXPECT_FALSE(exists(socket)) << c.what;

        // Another user's listener already there takes nothing either.
        const int squatter = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, socket.c_str(), socket.size() + 1);
        ASSERT_EQ(::bind(squatter, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
        std::string refused;
        EXPECT_FALSE(handPhotoOver(data, "/tmp/a.jpg", &refused)) << c.what;
        // Sender and listener must give the same reason for the same folder.
        EXPECT_EQ(refused, listener.error()) << c.what;
        char buf[64];
        // MSG_DONTWAIT turns an empty queue into -1 instead of a wait; a message that got through
        // would give its length, zero or more.
        EXPECT_LT(::recv(squatter, buf, sizeof buf, MSG_DONTWAIT), 0) << c.what;
        ::close(squatter);
        ::unlink(socket.c_str());
    }
}

// The kernel attaches the sender's credentials; root may give any, as another user's process
// gives its own.
TEST_F(PhotoHandoff, AMessageFromAnotherUsersProcessIsDropped) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may send another user's credentials";
    PhotoHandoffListener listener(data);
    ASSERT_EQ(listener.state(), State::Listening) << listener.error();
    const int fd = rawSender();
    ASSERT_GE(fd, 0);
    // Attaches credentials with the given uid, the same number as group, and the test's real
    // process id.
    const auto sendAs = [&](uid_t uid, const std::string& path) {
        iovec iov{const_cast<char*>(path.data()), path.size()};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))] = {};
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_CREDENTIALS;
        c->cmsg_len = CMSG_LEN(sizeof(ucred));
        const ucred cred{::getpid(), uid, uid};
        std::memcpy(CMSG_DATA(c), &cred, sizeof cred);
        return ::sendmsg(fd, &msg, MSG_NOSIGNAL) == static_cast<ssize_t>(path.size());
    };
    // The refused message goes first, so dropping it must not end the reading. The second, sent
    // the same way, shows that explicit credentials are no reason for refusal in themselves.
    ASSERT_TRUE(sendAs(65534, "/tmp/theirs.jpg"));
    ASSERT_TRUE(sendAs(::geteuid(), "/tmp/mine.jpg"));
    ::close(fd);
    EXPECT_EQ(listener.receive(), Paths{"/tmp/mine.jpg"});
}

}  // namespace
