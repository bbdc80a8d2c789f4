#include "ui/screens/menu_screen_notices.h"

#include <algorithm>

#include "i18n/i18n.h"
#include "platform/outside_text.h"

namespace ui {
namespace {

const char* textKey(store::FileTrouble trouble) {
    switch (trouble) {
        case store::FileTrouble::SetAside:
            return "files.setAside";
        case store::FileTrouble::SetAsideFailed:
            return "files.setAsideFailed";
        case store::FileTrouble::Unreadable:
            return "files.unreadable";
        case store::FileTrouble::Missing:
            return "files.missing";
        case store::FileTrouble::Unwritable:
            break;
    }
    return "files.unwritable";
}

}  // namespace

std::string shortenedPath(const std::string& path, const std::string& home) {
    std::string base = home;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    if (base.empty() || base == "/" || path.compare(0, base.size(), base) != 0) return path;
    if (path.size() == base.size()) return "~";
    if (path[base.size()] != '/') return path;
    return "~" + path.substr(base.size());
}

std::string noticeText(const store::FileNotice& notice, const std::string& home) {
    // The file itself, also for a copy set aside beside it: the copy's name ends in a German
    // word, which the player's language need not know.
    const std::string shown = platform::shownName(shortenedPath(notice.path, home));
    // On a line of its own (the texts put it there), and isolated left to right, so that a
    // right-to-left sentence keeps the path's slashes and dots in their places.
    return i18n::tr(textKey(notice.trouble), {{"path", "\u2066" + shown + "\u2069"}});
}

void stepNotices(NoticeQueue& queue, double dt) {
    if (queue.notices.empty()) return;
    queue.shownFor += dt;
    if (queue.shownFor >= kNoticeSeconds) dismissNotice(queue);
}

void dismissNotice(NoticeQueue& queue) {
    if (!queue.notices.empty()) queue.notices.pop_front();
    queue.shownFor = 0;
}

double noticeAlpha(const NoticeQueue& queue) {
    if (queue.notices.empty()) return 0;
    return std::clamp((kNoticeSeconds - queue.shownFor) / kNoticeFadeSeconds, 0.0, 1.0);
}

}  // namespace ui
