/*
 * Runs a private cupsd as a child process and drives it with the CUPS command-line tools over a
 * Unix socket in a temporary folder. start() writes the configuration, spawns the server, polls
 * until it answers and then adds the printer; a test then prints, waits for the queue to empty and
 * reads the PDF at outputPath(). The server's process id is the shared state: a positive value is
 * a child still to be stopped and reaped, -1 means there is none.
 */
#include "PrivateCups.h"

#include "ProcessRunner.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace selvio::test {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
constexpr const char* kLpstat = "/usr/bin/lpstat";
// The generic PDF printer of cups-filters: PDF in, PDF out.
constexpr const char* kPdfDriver = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr auto kJobLimit = std::chrono::seconds(15);
constexpr auto kStopLimit = std::chrono::seconds(5);
constexpr auto kPoll = std::chrono::milliseconds(50);

// Everything open to anyone who reaches the private socket: the test adds its printer and
// prints without passwords.
constexpr const char* kServerConf = R"(LogLevel info
WebInterface No
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

}  // namespace

PrivateCups::PrivateCups() = default;

// The server ends here, before the members are destroyed, so it no longer uses the folder when
// m_folder removes it.
PrivateCups::~PrivateCups()
{
    stop();
    restoreEnvironment();
}

// Puts -h with the socket first, so the tool talks to this server and not to the machine's.
// Standard output and error come back joined, so an empty result means the tool printed nothing at
// all.
std::string PrivateCups::client(const std::string& program, const std::vector<std::string>& args, int* exitCode) const
{
    std::vector<std::string> all{"-h", socketPath()};
    all.insert(all.end(), args.begin(), args.end());
    ProgramRun run = runProgram(program, all);
    if (exitCode)
        *exitCode = run.exitCode;
    return run.out + run.err;
}

std::string PrivateCups::start()
{
    for (const char* needed : {kCupsd, kLpadmin, kLpstat, kPdfDriver})
        if (!fs::exists(needed))
            return std::string(needed) + " is missing (Debian packages cups, cups-client, cups-filters)";
    const std::string& root = m_folder.path();
    // The path needs room for its closing null as well: with the 108 bytes of Linux, 107
    // characters still fit.
    if (socketPath().size() >= sizeof(sockaddr_un::sun_path))
        return "the temporary folder's path is too long for a socket: " + socketPath();
    // The filters run as CUPS's own user, who must reach the spool inside the folder.
    ::chmod(root.c_str(), 0755);
    // These must exist before the spawn, whose redirection creates log/cupsd.out, and before the
    // printer writes into out.
    for (const char* dir : {"spool", "spool/tmp", "cache", "state", "log", "out"})
        fs::create_directories(root + "/" + dir);
    m_folder.write("cupsd.conf", "Listen " + socketPath() + "\n" + kServerConf);
    // FileDevice Yes is what lets the printer added below use a file: address.
    m_folder.write("cups-files.conf", "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " + root +
                                          "/spool/tmp\nCacheDir " + root + "/cache\nStateDir " + root +
                                          "/state\nAccessLog " + root + "/log/access_log\nErrorLog " + root +
                                          "/log/error_log\nPageLog " + root + "/log/page_log\nPrintcap " + root +
                                          "/printcap\nFileDevice Yes\n");

    const std::string conf = root + "/cupsd.conf", files = root + "/cups-files.conf", out = root + "/log/cupsd.out";
    // -f keeps cupsd in the foreground. Otherwise it would detach, and m_server would hold the id
    // of a process that has already ended.
    std::vector<std::string> args{kCupsd, "-f", "-c", conf, "-s", files};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned = ::posix_spawn(&m_server, kCupsd, &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message is made from the result and not
    // from errno.
    if (spawned != 0) {
        // The id is unspecified after a failed spawn; -1 keeps stop() from signalling it.
        m_server = -1;
        return "cupsd could not be started: " + std::string(std::strerror(spawned));
    }

    // Ready when the scheduler answers on its socket; a server that ends says why in its log.
    const auto limit = Clock::now() + kStartLimit;
    for (;;) {
        int status = 0;
        // This call reaps the ended child, after which its id may be given to another process, so
        // it is forgotten at once.
        if (::waitpid(m_server, &status, WNOHANG) == m_server) {
            m_server = -1;
            return "cupsd stopped at once: " + logTail();
        }
        int code = -1;
        // The words are checked as well as the exit code: "scheduler is not running" does not
        // contain "is running". The socket is looked for first, which spares a client run while it
        // is not there yet.
        if (fs::exists(socketPath()) && client(kLpstat, {"-r"}, &code).find("is running") != std::string::npos &&
            code == 0)
            break;
        // From here on a failure leaves the server running; the destructor stops it.
        if (Clock::now() > limit)
            return "cupsd did not answer on its socket: " + logTail();
        std::this_thread::sleep_for(kPoll);
    }
    int code = -1;
    // The place of -E matters: after -p it enables the printer and lets it accept jobs, while
    // before it lpadmin would take it as a wish for encryption.
    std::string said = client(kLpadmin, {"-p", kPrinter, "-E", "-v", "file://" + outputPath(), "-P", kPdfDriver}, &code);
    if (code != 0)
        return "lpadmin could not add the printer: " + said + logTail();
    said = client(kLpadmin, {"-d", kPrinter}, &code);
    if (code != 0)
        return "lpadmin could not make the printer the default: " + said + logTail();
    return {};
}

void PrivateCups::useFromThisProcess()
{
    const std::pair<const char*, std::optional<std::string>> settings[] = {
        // The client's own settings (client.conf, lpoptions) come from the folder too.
        {"CUPS_SERVER", socketPath()}, {"CUPS_SERVERROOT", m_folder.path()}, {"PRINTER", {}}, {"LPDEST", {}}};
    for (const auto& [name, value] : settings) {
        // The old value is copied before the change, as setenv may overwrite the text getenv
        // points to. An unset variable is saved as nullopt, so that restoring removes it again and
        // does not leave it empty.
        const char* old = std::getenv(name);
        m_savedEnvironment.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

void PrivateCups::restoreEnvironment()
{
    for (const auto& [name, value] : m_savedEnvironment) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    m_savedEnvironment.clear();
}

// Polls lpstat every kPoll until kJobLimit has passed. A failed lpstat does not count as idle.
bool PrivateCups::waitUntilIdle() const
{
    const auto limit = Clock::now() + kJobLimit;
    for (;;) {
        int code = -1;
        const std::string jobs = client(kLpstat, {"-o", kPrinter}, &code);
        // An empty queue alone is not enough, since it is also empty before the first job arrives;
        // the output file shows that a job has been written.
        if (code == 0 && jobs.empty() && fs::exists(outputPath()))
            return true;
        if (Clock::now() > limit)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
}

// Falls back to what cupsd printed itself when the error log is missing or empty, as when it ends
// before opening that log. Of 5000 bytes the last 2000 are returned.
std::string PrivateCups::logTail() const
{
    std::string log = readFile(m_folder.path() + "/log/error_log");
    if (log.empty())
        log = readFile(m_folder.path() + "/log/cupsd.out");
    constexpr std::size_t kTail = 2000;
    return log.size() > kTail ? log.substr(log.size() - kTail) : log;
}

void PrivateCups::stop()
{
    // The guard matters beyond a needless call: kill with -1 would signal every process this user
    // may signal, and with 0 the whole process group.
    if (m_server <= 0)
        return;
    ::kill(m_server, SIGTERM);
    const auto limit = Clock::now() + kStopLimit;
    int status = 0;
    // waitpid gives 0 while the child still runs. SIGTERM lets cupsd end in order; past the limit
    // SIGKILL follows, and the blocking wait then reaps it.
    while (::waitpid(m_server, &status, WNOHANG) == 0) {
        if (Clock::now() > limit) {
            ::kill(m_server, SIGKILL);
            ::waitpid(m_server, &status, 0);
            break;
        }
        std::this_thread::sleep_for(kPoll);
    }
    m_server = -1;
}

}  // namespace selvio::test
