// Preloaded for measurements (LD_PRELOAD): every fsync and fdatasync first waits
// VOSTREL_SLOW_FSYNC_MS milliseconds (400 when unset), like a slow disk.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <time.h>

static void waitForTheDisk(void) {
    const char* text = getenv("VOSTREL_SLOW_FSYNC_MS");
    const long ms = text ? atol(text) : 400;
    struct timespec left = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

int fsync(int fd) {
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    waitForTheDisk();
    return real(fd);
}

int fdatasync(int fd) {
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    waitForTheDisk();
    return real(fd);
}
