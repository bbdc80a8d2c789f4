"""A network share that never answers, made with a FUSE file system of its own: the server
answers the kernel's INIT and then reads nothing more, so every look at a file below the mount
waits as it would on a hung share. A request never read can still be given up by a thread
that is killed, as on a hung NFS share; one read and left unanswered could not. It speaks the kernel's FUSE protocol directly (<linux/fuse.h>),
since no FUSE library is at hand.

    with HungShare(path):
        ...  # nothing may look at path itself: that would wait too

The server is a child process; leaving the block unmounts lazily and ends it, which aborts
the connection, so every request still waiting fails at once."""

import ctypes
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time

FUSE_INIT = 26
# fuse_in_header: len, opcode, unique, nodeid, uid, gid, pid, total_extlen, padding.
IN_HEADER = struct.Struct("<IIQQIIIHH")
# fuse_out_header: len, error, unique.
OUT_HEADER = struct.Struct("<IiQ")
# fuse_init_out: major, minor, max_readahead, flags, max_background, congestion_threshold,
# max_write, time_gran, max_pages, map_alignment, flags2, unused[7].
INIT_OUT = struct.Struct("<IIIIHHIIHHI28x")
MS_NOSUID, MS_NODEV = 2, 4
# At least the kernel's least buffer for a request, with room for a write of max_write.
READ_BUFFER = 1 << 20
PR_SET_PDEATHSIG = 1
# Bounds for the set-up: the mount and the kernel's INIT come at once or not at all.
READY_SECONDS = 30
# The server's exit status when the kernel refuses the mount, as in a container without it.
MOUNT_REFUSED = 3


class ShareRefused(Exception):
    pass


def unavailable_reason():
    """Why no share can be made here, or None; a share is made once to find out."""
    if os.geteuid() != 0:
        return "not root"
    if not os.path.exists("/dev/fuse"):
        return "no /dev/fuse"
    where = tempfile.mkdtemp(prefix="vostrel_hung_share_")
    try:
        with HungShare(os.path.join(where, "share")):
            return None
    except ShareRefused as e:
        return str(e)
    finally:
        subprocess.run(["rm", "-rf", "--one-file-system", where], check=False, timeout=30)


def serve(mountpoint, ready_path):
    libc = ctypes.CDLL(None, use_errno=True)
    # Ends with the test, whatever becomes of it.
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
    fd = os.open("/dev/fuse", os.O_RDWR)
    opts = f"fd={fd},rootmode=40000,user_id=0,group_id=0".encode()
    if libc.mount(b"hungshare", mountpoint.encode(), b"fuse.hungshare", MS_NOSUID | MS_NODEV,
                  opts) != 0:
        print(f"mount: {os.strerror(ctypes.get_errno())}", file=sys.stderr)
        sys.exit(MOUNT_REFUSED)
    # The kernel's first request is INIT, sent as the mount is made.
    data = os.read(fd, READ_BUFFER)
    _, opcode, unique, *_ = IN_HEADER.unpack_from(data)
    if opcode != FUSE_INIT:
        sys.exit(f"the first request was {opcode}, not INIT")
    _, minor = struct.unpack_from("<II", data, IN_HEADER.size)
    body = INIT_OUT.pack(7, min(minor, 31), 0, 0, 1, 1, 4096, 1, 1, 0, 0)
    os.write(fd, OUT_HEADER.pack(OUT_HEADER.size + len(body), 0, unique) + body)
    with open(ready_path, "w") as f:
        f.write("ready\n")
    while True:
        signal.pause()


class HungShare:
    def __init__(self, mountpoint):
        self.mountpoint = mountpoint
        self.ready = mountpoint + ".ready"
        self.proc = None

    def __enter__(self):
        os.makedirs(self.mountpoint, exist_ok=True)
        self.proc = subprocess.Popen([sys.executable, os.path.abspath(__file__),
                                      self.mountpoint, self.ready])
        try:
            end = time.monotonic() + READY_SECONDS
            while not os.path.exists(self.ready):
                if self.proc.poll() == MOUNT_REFUSED:
                    raise ShareRefused("the kernel refused the FUSE mount")
                if self.proc.poll() is not None or time.monotonic() > end:
                    raise RuntimeError(f"the hung share at {self.mountpoint} did not come up")
                time.sleep(0.02)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        subprocess.run(["umount", "-l", self.mountpoint], check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(30)
        return False


if __name__ == "__main__":
    serve(sys.argv[1], sys.argv[2])
