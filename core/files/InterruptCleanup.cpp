#include "InterruptCleanup.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

namespace selvio::files {
namespace {

// A few outputs are written at once at most; a path is copied whole or not registered.
constexpr int kSlots = 16;
constexpr std::size_t kPathBytes = 4096;

struct Slot {
    std::atomic<bool> taken{false};  // the slot belongs to a writer
    std::atomic<bool> ready{false};  // its path is complete and may be removed
    char path[kPathBytes] = {};
};

std::array<Slot, kSlots> g_slots;
std::atomic<bool> g_committed{false};
char g_program[256] = "selvio";
std::atomic<int> g_messageFd{STDERR_FILENO};

void removeRegistered()
{
    for (Slot& slot : g_slots)
        if (slot.ready.load())
            ::unlink(slot.path);
}

void say(const char* text)
{
    const std::size_t length = std::strlen(text);
    [[maybe_unused]] const ssize_t ignored = ::write(g_messageFd.load(), text, length);
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

extern "C" void onInterrupt(int signal)
{
    removeRegistered();
    say(g_program);
    say(": interrupted by ");
    say(signalName(signal));
    say(g_committed.load() ? ": the file being written was not written\n" : ": nothing was written\n");
    // The whole process ends here, its search threads with it, as _exit would end it; the
    // system call itself, so that no at-exit check of a sanitizer hooked on _exit counts
    // those threads as leaked.
    ::syscall(SYS_exit_group, 128 + signal);
    ::_exit(128 + signal);
}

}  // namespace

int registerTemporary(const std::string& path)
{
    if (path.size() >= kPathBytes)
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = g_slots[static_cast<std::size_t>(i)];
        bool expected = false;
        if (!slot.taken.compare_exchange_strong(expected, true))
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.ready.store(true);
        return i;
    }
    return -1;
}

void sayInterruptionOn(int fd)
{
    g_messageFd.store(fd >= 0 ? fd : STDERR_FILENO);
}

void releaseTemporary(int slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    Slot& s = g_slots[static_cast<std::size_t>(slot)];
    s.ready.store(false);
    s.taken.store(false);
}

void noteCommitted()
{
    g_committed.store(true);
}

void removeTemporariesOnInterrupt(std::string_view program)
{
    const std::size_t length = std::min(program.size(), sizeof g_program - 1);
    std::memcpy(g_program, program.data(), length);
    g_program[length] = '\0';
    g_committed.store(false);
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // One handler at a time: a second signal waits until the first has ended the process.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, signal);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal the process was started with ignored (a job in the background) stays so.
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
    std::atexit(removeRegistered);
}

}  // namespace selvio::files
