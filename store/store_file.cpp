/*
 * Reads and rewrites one sealed file of the store, building its path anew for each call. load()
 * sorts the outcome of a read into an object, an empty value, a move aside or a file to keep. Both
 * forms of save() hand a job to the writer's thread, where writeSealedOrTell() checks the size,
 * seals the text and reports a failure. They share kept_: once keep() has set it nothing here
 * clears it, and later saves return without posting.
 */
#include "store/store_file.h"

#include <cstdio>
#include <utility>

#include "paths/paths.h"
#include "store/sealed_file.h"
#include "store/set_aside.h"

namespace store {
namespace {

// `line` holds one %s for the path.
void tell(FileTrouble trouble, const std::string& path, const char* line,
          const std::string& keptAt = {}) {
    // The console line depends on the result of noteFileTrouble(), so a trouble it answers with
    // false is not printed.
    if (noteFileTrouble(trouble, path, keptAt)) std::fprintf(stderr, line, path.c_str());
}

}  // namespace

bool writeSealedOrTell(const std::string& path, const std::string& text) {
    // Checked before anything is written, since an oversized text would replace a readable file
    // with one that load() could not open again.
    if (!fitsSealed(text.size())) {
        tell(FileTrouble::Unwritable, path,
             "[storage] %s wäre zu groß, um wieder gelesen zu werden — nicht geschrieben, die "
             "Datei bleibt, wie sie war\n");
        return false;
    }
    if (writeSealed(path, text)) return true;
    tell(FileTrouble::Unwritable, path,
         "[storage] %s ließ sich nicht schreiben — die Datei bleibt, wie sie war\n");
    return false;
}

StoreFile::StoreFile(std::string name) : name_(std::move(name)) {}

std::string StoreFile::path() const {
    return paths::dataDir() + "/" + name_;
}

js::Value StoreFile::load() {
    flush();
    const std::string path = this->path();
    const SealedRead read = readSealed(path);
    switch (read.status) {
        // No file is no trouble: kept_ stays false, so the next save may create it.
        case Sealed::Nothing:
            return {};
        case Sealed::Unreadable:
            // Unread content has not been found damaged, so it is neither moved aside nor
            // replaced; the case without encryption below goes the same way.
            keep(FileTrouble::Unreadable, path,
                 "[storage] %s ist nicht lesbar — wird in diesem Lauf nicht überschrieben\n");
            return {};
        case Sealed::NoCrypto:
            keep(FileTrouble::Unreadable, path,
                 "[storage] Verschlüsselung nicht verfügbar — %s wird in diesem Lauf weder "
                 "gelesen noch geschrieben\n");
            return {};
        case Sealed::Opened: {
            // An empty text holds nothing; no build writes one, and no record is lost over it.
            if (read.text.empty()) return {};
            js::Value doc = js::parse(read.text);
            // A text that opens but holds, say, an array leaves the switch here and is moved aside
            // like a damaged file.
            if (doc.type == js::Type::Object) return doc;
            break;
        }
        case Sealed::Damaged:
            break;
    }
    moveAside(path);
    return {};
}

void StoreFile::save(std::string text) {
    if (kept_) return;
    // The job owns its path and text, because it runs after this call has returned.
    writer_.post([path = path(), text = std::move(text)] { writeSealedOrTell(path, text); });
}

void StoreFile::save(std::function<std::string()> make, std::function<void()> written) {
    if (kept_) return;
    writer_.post([path = path(), make = std::move(make), written = std::move(written)] {
        // make() runs before the write starts; after a failed write written() is skipped, so
        // nothing is confirmed that is not on disk.
        if (writeSealedOrTell(path, make())) written();
    });
}

void StoreFile::setAside() {
    moveAside(path());
}

void StoreFile::flush() {
    writer_.flush();
}

void StoreFile::moveAside(const std::string& path) {
    // The qualifier is needed: a plain setAside would find the member of that name, which takes no
    // argument.
    const std::string keptAt = store::setAside(path);
    if (keptAt.empty()) {
        // The damaged file stays as evidence, so nothing may be written over it.
        keep(FileTrouble::SetAsideFailed, path,
             "[storage] %s war nicht lesbar und ließ sich nicht beiseitelegen — bleibt in "
             "diesem Lauf unverändert\n");
        return;
    }
    tell(FileTrouble::SetAside, path, "[storage] %s war nicht lesbar — beiseitegelegt\n", keptAt);
}

void StoreFile::keep(FileTrouble trouble, const std::string& path, const char* line) {
    kept_ = true;
    tell(trouble, path, line);
}

}  // namespace store
