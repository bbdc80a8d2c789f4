#pragma once

#include <time.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// File-system helpers. None of them throws or logs; failure is reported in the result.
namespace platform::fs {

bool ensureDir(const std::string& path);
bool isDir(const std::string& path);
bool isFile(const std::string& path);
int64_t fileSize(const std::string& path);
bool remove(const std::string& path);

// Something is at `path`, a dangling link included.
bool exists(const std::string& path);

enum class ReadResult { Read, Missing, Unreadable };

// Reads the file at `path` (links followed) into *bytes. It is opened without blocking, so a
// FIFO or a device in its place never stalls the caller. Missing: nothing is there (a dangling
// link included). Unreadable: it is there but cannot be opened or read, is not a regular file,
// or holds more than `maxBytes`; *bytes is then empty.
ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::string* bytes);
std::vector<std::string> listDir(const std::string& path);

// A regular file directly in a folder, as seen without following a link.
struct PlainFile {
    std::string name;
    int64_t bytes = 0;
    timespec modified{};
};

// A folder opened once without following a link, its regular files looked at and removed
// relative to it: a folder that is a link (then it holds nothing) or that something swaps for
// one leaves the link's target alone, and links in it are never touched.
class PlainFolder {
  public:
    explicit PlainFolder(const std::string& dir);
    ~PlainFolder();
    PlainFolder(const PlainFolder&) = delete;
    PlainFolder& operator=(const PlainFolder&) = delete;

    // The regular files directly in it whose names `named` accepts.
    std::vector<PlainFile> files(const std::function<bool(const std::string&)>& named) const;
    bool remove(const std::string& name) const;

  private:
    int fd_ = -1;
};

// Removes the regular files directly in dir whose names `named` accepts; links (dir itself one
// included, which is then left alone) and anything else are never touched. Returns how many.
int removeFilesNamed(const std::string& dir, const std::function<bool(const std::string&)>& named);

bool replaceAtomic(const std::string& from, const std::string& to);

// Renames `from` to `to` unless something (a dangling link included) is already at `to`.
bool renameIfFree(const std::string& from, const std::string& to);
bool syncFile(const std::string& path);

// Flushes the directory that holds `path`, so that a finished rename survives a power loss.
bool syncParentDir(const std::string& path);

// Writes `bytes` to a new `tmp` (whatever was there before, a link included, is removed, never
// followed), flushes it to stable storage, renames it over `path` and flushes the directory.
// When writing or flushing fails the rename is not made, so `path` keeps its old content; the
// partial `tmp` stays behind until the next attempt removes it. True when the rename succeeded.
bool writeDurably(const std::string& path, const std::string& tmp, const std::string& bytes);

// writeDurably without the flushes, for files whose loss costs only their remaking (caches):
// a reader still never sees half a file. A failed write leaves nothing at tmp.
bool writeReplacing(const std::string& path, const std::string& tmp, const std::string& bytes);

// Sets the file's modification time to now; false when it cannot.
bool touch(const std::string& path);

}  // namespace platform::fs
