#pragma once
// A CUPS server of the test's own (Debian's cupsd), with its configuration, spool, logs,
// state and socket in a temporary folder, so that printing through the system path never
// reaches the machine's printers or /etc/cups. Its one printer, its default, writes every
// job as a PDF file (the generic PDF driver of cups-filters on a file: device). The server
// runs in the foreground of a child process and is stopped by that process's id.

#include "RecFixture.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace selvio::test {

class PrivateCups {
public:
    static constexpr const char* kPrinter = "selvio-test";

    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Starts the server and sets up its printer: empty when it runs, else why it cannot.
    std::string start();
    // The client's settings for this server (CUPS_SERVER, CUPS_SERVERROOT) in this process,
    // given back by the destructor.
    void useFromThisProcess();

    // Waits until the printer has no job left (a bounded wait); false if it still has one.
    bool waitUntilIdle() const;
    // Where the printer writes its jobs.
    std::string outputPath() const { return m_folder.path() + "/out/job.pdf"; }
    // The end of the server's log, for a failure's explanation.
    std::string logTail() const;
    std::string socketPath() const { return m_folder.path() + "/cups.sock"; }

private:
    std::string client(const std::string& program, const std::vector<std::string>& args, int* exitCode) const;
    void stop();
    void restoreEnvironment();

    TempDir m_folder;
    pid_t m_server = -1;
    bool m_environmentSet = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_savedEnvironment;
};

}  // namespace selvio::test
