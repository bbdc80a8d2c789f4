/*
 * Frees the newest copy's name by moving older copies up one number, then renames the damaged file
 * to it; the first failing step ends the work.
 */
#include "store/set_aside.h"

#include "platform/fs.h"

namespace store {
namespace {

constexpr int kKeptCopies = 5;

std::string copyPath(const std::string& path, int age) {
    return path + ".manipuliert" + (age == 0 ? std::string() : "." + std::to_string(age));
}

}  // namespace

std::string setAside(const std::string& path) {
    namespace fs = platform::fs;
    const std::string oldest = copyPath(path, kKeptCopies - 1);
    if (fs::exists(oldest) && !fs::remove(oldest)) return {};
    // Oldest first, so each target is already free: .3 becomes .4 before .2 becomes .3.
    for (int age = kKeptCopies - 2; age >= 0; --age) {
        const std::string from = copyPath(path, age);
        if (fs::exists(from) && !fs::renameIfFree(from, copyPath(path, age + 1))) return {};
    }
    const std::string newest = copyPath(path, 0);
    return fs::renameIfFree(path, newest) ? newest : std::string();
}

}  // namespace store
