#include "store/store_file.h"

#include <utility>

#include "paths/paths.h"
#include "store/sealed_file.h"

namespace store {

StoreFile::StoreFile(std::string name) : name_(std::move(name)) {}

std::string StoreFile::path() const {
    return paths::dataDir() + "/" + name_;
}

js::Value StoreFile::load() {
    flush();
    const std::string text = readSealed(path());
    if (text.empty()) return {};
    js::Value doc = js::parse(text);
    if (doc.type != js::Type::Object) return {};
    return doc;
}

void StoreFile::save(std::string text) {
    writer_.post([path = path(), text = std::move(text)] { writeSealed(path, text); });
}

void StoreFile::flush() {
    writer_.flush();
}

}  // namespace store
