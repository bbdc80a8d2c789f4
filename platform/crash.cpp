/*
 * Leaves a short text report when a fatal signal ends the program. installCrashHandler formats the
 * path and header into static buffers beforehand, and setCrashContext keeps a note of the current
 * activity in another. onFatalSignal only writes those buffers out, because allocating or
 * formatting inside a signal handler could hang or crash again. It then hands the signal back to
 * the system.
 */
#include "platform/crash.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/version.h"

namespace {

// Everything the handler writes is prepared here while the program is healthy.
bool g_ready = false;
char g_path[512];
char g_header[512];
int g_headerLen = 0;
char g_context[192];

// Returns string constants that carry their own newline, so the handler has nothing to assemble.
const char* signalText(int sig) {
    switch (sig) {
        case SIGILL:
            return "SIGILL (unerlaubter Befehl)\n";
        case SIGTRAP:
            return "SIGTRAP (fataler GLib-Fehler — fehlt eine Ressource?)\n";
        case SIGABRT:
            return "SIGABRT (abgebrochen)\n";
        case SIGBUS:
            return "SIGBUS (Busfehler)\n";
        case SIGFPE:
            return "SIGFPE (Rechenfehler)\n";
        case SIGSEGV:
            return "SIGSEGV (Zugriff auf fremden Speicher)\n";
        default:
            return "unbekanntes Signal\n";
    }
}

// write may accept only part of the text, so the loop goes on from where it stopped. An error ends
// it, leaving a shorter report.
void writeAll(int fd, const char* text, size_t len) {
    while (len > 0) {
        ssize_t n = write(fd, text, len);
        if (n < 1) return;
        text += n;
        len -= static_cast<size_t>(n);
    }
}

void writeText(int fd, const char* text) {
    writeAll(fd, text, strlen(text));
}

}  // namespace

// Only async-signal-safe calls in here: open, write, close, strlen, signal, raise.
extern "C" void onFatalSignal(int sig) {
    static const char kFooter[] =
        "\nDiese Datei wird NICHT verschickt. Wenn du magst, schick sie an\n"
        "hello@example.org — daraus laesst sich der Fehler finden.\n";
    if (g_ready) {
        // O_TRUNC makes each report replace the one before.
        int fd = open(g_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            writeAll(fd, g_header, static_cast<size_t>(g_headerLen));
            writeText(fd, "Signal: ");
            writeText(fd, signalText(sig));
            if (g_context[0] != '\0') {
                writeText(fd, "Zuletzt: ");
                writeText(fd, g_context);
                writeText(fd, "\n");
            }
            // sizeof counts the terminating zero, which must not land in the file.
            writeAll(fd, kFooter, sizeof kFooter - 1);
            close(fd);
        }
    }
    // The default action has to be restored before raise, or the handler would be entered again.
    // The process then ends by the original signal, which its parent can see.
    signal(sig, SIG_DFL);
    raise(sig);
}

namespace platform {

void installCrashHandler(const std::string& fallbackDir) {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const char* dir =
        runtimeDir != nullptr && runtimeDir[0] != '\0' ? runtimeDir : fallbackDir.c_str();
    std::snprintf(g_path, sizeof g_path, "%s/%s_crash.txt", dir, "vostrel");
    int len = std::snprintf(g_header, sizeof g_header,
                            "%s %s (Build %d)\nportiert aus %s\n"
                            "-----------------------------------------\n",
                            platform::kProductName, platform::kVersion, platform::kBuild,
                            "1.1 Build 1299");
    // snprintf returns the length it wanted, not what it stored: 600 would be cut to 511 here, and
    // an error (negative) counts as 0.
    g_headerLen =
        len < 0 ? 0 : (len < static_cast<int>(sizeof g_header) ? len : sizeof g_header - 1);
    g_context[0] = '\0';
    // Set only once path, header and context are filled, and before the handlers are installed.
    g_ready = true;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS, SIGTRAP}) signal(sig, onFatalSignal);
}

void setCrashContext(const char* text) {
    if (text == nullptr) {
        g_context[0] = '\0';
        return;
    }
    // Copies the text, so the caller need not keep it; the precision stops after 120 bytes, well
    // within the buffer.
    std::snprintf(g_context, sizeof g_context, "%.120s", text);
}

}  // namespace platform
