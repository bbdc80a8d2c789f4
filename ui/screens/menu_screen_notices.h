// The file notices the menu shows, one at a time and oldest first, kept apart from the drawing
// so that their texts and their timing can be checked without a window.
#pragma once

#include <string>

#include "store/file_notices.h"
#include "ui/notice_queue.h"

namespace ui {

// How long a notice stays when the player leaves it alone, fade-out included.
inline constexpr double kNoticeSeconds = 10;
inline constexpr double kNoticeFadeSeconds = 0.6;

// `path` with the home directory written as "~"; unchanged outside it.
std::string shortenedPath(const std::string& path, const std::string& home);

// The player's text for a notice in the current language, the file's path on its last line; a
// file set aside is named by its own path, beside which its copy is kept.
std::string noticeText(const store::FileNotice& notice, const std::string& home);

// Counts the frame's time for the first notice, which leaves once its time is up.
void stepNotices(NoticeQueue& queue, double dt);

// The first notice leaves at once; the next one starts its full time.
void dismissNotice(NoticeQueue& queue);

// 1 while the first notice is shown, falling to 0 over the end of its time.
double noticeAlpha(const NoticeQueue& queue);

}  // namespace ui
