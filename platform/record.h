// The records of process-wide state: each subsystem keeps its state in one record type, and its
// free functions work on the record of that type installed now. The program's context owns one
// of each and installs it for its own lifetime; a test installs a fresh one per case. Where
// none is installed, the subsystem works on one made on first use, so that a test or tool that
// needs no fresh record installs nothing.
#pragma once

#include <atomic>

namespace platform {

template <class State>
std::atomic<State*>& installedRecord() {
    static std::atomic<State*> installed{nullptr};
    return installed;
}

// Atomic, since the store's writer threads look records up as well.
template <class State>
State& record() {
    if (State* installed = installedRecord<State>().load(std::memory_order_acquire))
        return *installed;
    static State own;
    return own;
}

// Owns a record and installs it while it lives; the one installed before comes back after.
// The record is no longer installed while it is destroyed.
template <class State>
class Installed {
  public:
    Installed() : previous_(installedRecord<State>().exchange(&state, std::memory_order_acq_rel)) {}
    ~Installed() { installedRecord<State>().store(previous_, std::memory_order_release); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    State state;

  private:
    State* previous_;
};

}  // namespace platform
