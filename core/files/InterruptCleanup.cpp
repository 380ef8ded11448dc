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

// The marks of the slots lie together, apart from the paths: the look at every exit reads one
// line of marks, and a path's page is touched only when a file is registered in that slot.
struct SlotMarks {
    std::atomic<bool> taken{false};  // the slot belongs to a writer
    std::atomic<bool> ready{false};  // its path is complete and may be removed
};

std::array<SlotMarks, kSlots> g_marks;
std::array<std::array<char, kPathBytes>, kSlots> g_paths;
std::atomic<bool> g_committed{false};
char g_program[256] = "selvio";
std::atomic<int> g_messageFd{STDERR_FILENO};

void removeRegistered()
{
    for (int i = 0; i < kSlots; ++i)
        if (g_marks[static_cast<std::size_t>(i)].ready.load())
            ::unlink(g_paths[static_cast<std::size_t>(i)].data());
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
        SlotMarks& marks = g_marks[static_cast<std::size_t>(i)];
        bool expected = false;
        if (!marks.taken.compare_exchange_strong(expected, true))
            continue;
        std::memcpy(g_paths[static_cast<std::size_t>(i)].data(), path.c_str(), path.size() + 1);
        marks.ready.store(true);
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
    SlotMarks& marks = g_marks[static_cast<std::size_t>(slot)];
    marks.ready.store(false);
    marks.taken.store(false);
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
