/*
 * Forks, ties the child's standard output to a pipe and executes the program again; the parent
 * reads to the end before reaping, since a child blocked on a full pipe would never exit.
 */
#include "bench/child_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

bool runChild(const char* self, const char* what, const std::string& arg, ChildRun* run) {
    int out[2];
    if (pipe(out) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(self, self, "--child", what, arg.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; the nonzero status makes runChild return false.
        _exit(127);
    }
    // While the parent held this write end, read would never report the end.
    close(out[1]);
    run->output.clear();
    char buf[64];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) run->output.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    run->peakMb = usage.ru_maxrss / 1024.0;
    return true;
}

}  // namespace bench
