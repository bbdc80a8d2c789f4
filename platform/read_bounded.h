// Reading a whole file into memory within a size cap, for the store and the image decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class ReadStatus { Ok, Missing, NotRegular, TooBig, Failed };

struct BoundedRead {
    ReadStatus status = ReadStatus::Failed;
    std::vector<unsigned char> bytes;  // the whole content when Ok
    int64_t size = 0;                  // the size found when TooBig; the file's by readHead
    int error = 0;                     // errno when Missing or Failed
};

// Reads the regular file at path when it holds at most cap bytes. The file is opened
// non-blocking, so a FIFO or device in its place is refused instead of waiting for a writer;
// never throws.
BoundedRead readBounded(const std::string& path, size_t cap);

// The first n bytes of the regular file at path (all of it when shorter), opened as
// readBounded opens it; size is the whole file's.
BoundedRead readHead(const std::string& path, size_t n);

}  // namespace platform
