/*
 * Checks the report a crash leaves behind and that the process still dies by the signal that hit
 * it. Each crash runs inside EXPECT_EXIT, in a child process, so the installed handler and the
 * context never reach the test process. What the child leaves is the report file, which the parent
 * reads once the child is dead. The fixture sends that file to the temporary directory through
 * XDG_RUNTIME_DIR, which the child inherits.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mman.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/crash.h"
#include "tests/support/temp_dir.h"

namespace {

const char kHeader[] =
    "Pelvaro's Puzzle 1.1.0 (Build 1000)\nportiert aus 1.1 Build 1299\n"
    "-----------------------------------------\n";
const char kFooter[] =
    "\nDiese Datei wird NICHT verschickt. Wenn du magst, schick sie an\n"
    "hello@example.org — daraus laesst sich der Fehler finden.\n";

// A file that cannot be opened reads as an empty string, so a missing report fails the comparison
// instead of stopping the test.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CrashReport : public TempDir {
  protected:
    void SetUp() override {
        TempDir::SetUp();
        // Must be set before the child installs the handler; tests that need another place for the
        // report overwrite it in their own body.
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    std::string reportPath() const { return at("vostrel_crash.txt"); }
};

struct SignalCase {
    int sig;
    // Carries its own newline, so the next part of the expected report can follow directly.
    const char* line;
};

class CrashSignal : public CrashReport, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(CrashSignal, WritesReportAndDiesBySameSignal) {
    const int sig = GetParam().sig;
    // KilledBySignal demands death by the signal itself: a handler that wrote the report and then
    // called exit would fail here.
    EXPECT_EXIT(
        {
            platform::installCrashHandler(at("fallback"));
            platform::setCrashContext("Bildschirm 3, Bild level7, Raster 6x7");
            std::raise(sig);
        },
        ::testing::KilledBySignal(sig), "");
    // Compares the whole file, so an extra, missing or reordered line fails as well.
    EXPECT_EQ(readFile(reportPath()), std::string(kHeader) + "Signal: " + GetParam().line +
                                          "Zuletzt: Bildschirm 3, Bild level7, Raster 6x7\n" +
                                          kFooter);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CrashSignal,
    ::testing::Values(SignalCase{SIGSEGV, "SIGSEGV (Zugriff auf fremden Speicher)\n"},
                      SignalCase{SIGTRAP,
                                 "SIGTRAP (fataler GLib-Fehler — fehlt eine Ressource?)\n"},
                      SignalCase{SIGABRT, "SIGABRT (abgebrochen)\n"},
                      SignalCase{SIGFPE, "SIGFPE (Rechenfehler)\n"},
                      SignalCase{SIGILL, "SIGILL (unerlaubter Befehl)\n"},
                      SignalCase{SIGBUS, "SIGBUS (Busfehler)\n"}));

TEST_F(CrashReport, RealFaultIsReported) {
    EXPECT_EXIT(
        {
            platform::installCrashHandler(at("fallback"));
            platform::setCrashContext("Absturz");
            // A page without access rights: a real fault that no sanitizer reports first.
            void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            *static_cast<volatile int*>(page) = 1;
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_NE(readFile(reportPath()).find("Signal: SIGSEGV"), std::string::npos);
}

// Setting a context and then passing null must drop the "Zuletzt:" line altogether, not leave it
// empty or with the old text.
TEST_F(CrashReport, ClearedContextLeavesNoLastLine) {
    EXPECT_EXIT(
        {
            platform::installCrashHandler(at("fallback"));
            platform::setCrashContext("Bildschirm 1, Bild -, Raster 0x0");
            platform::setCrashContext(nullptr);
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    const std::string report = readFile(reportPath());
    EXPECT_EQ(report,
              std::string(kHeader) + "Signal: SIGSEGV (Zugriff auf fremden Speicher)\n" + kFooter);
}

TEST_F(CrashReport, ContextIsCutTo120Characters) {
    // 119 letters plus "bcdef" make 124 characters, of which the first 120 stay: all of the a's
    // and the "b".
    const std::string longText(119, 'a');
    EXPECT_EXIT(
        {
            platform::installCrashHandler(at("fallback"));
            platform::setCrashContext((longText + "bcdef").c_str());
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    // The first newline ends the context line and the second is the one the footer starts with, so
    // nothing after the "b" can have slipped in.
    EXPECT_NE(readFile(reportPath()).find("Zuletzt: " + longText + "b\n\n"), std::string::npos);
}

TEST_F(CrashReport, EmptyRuntimeDirFallsBackToTheGivenDirectory) {
    // The variable is set but empty, which has to count the same as having no runtime directory.
    setenv("XDG_RUNTIME_DIR", "", 1);
    ASSERT_TRUE(std::filesystem::create_directory(at("fallback")));
    const std::string path = at("fallback/vostrel_crash.txt");
    EXPECT_EXIT(
        {
            platform::installCrashHandler(at("fallback"));
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    // rfind with position 0 is a prefix test: the report begins with the header.
    EXPECT_EQ(readFile(path).rfind(kHeader, 0), 0u);
}

// Nothing here creates either directory, so there is no place for a report; failing to write one
// must not keep the process alive or change the signal it dies by.
TEST_F(CrashReport, UnwritableDirectoryStillDiesBySignal) {
    setenv("XDG_RUNTIME_DIR", at("missing").c_str(), 1);
    EXPECT_EXIT(
        {
            platform::installCrashHandler(at("fallback"));
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
}

}  // namespace
