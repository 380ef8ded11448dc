#include "WorkbookOutput.h"

#include "core/files/InterruptCleanup.h"
#include "core/office/XlsxWriter.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace selvio::cli {

namespace {

// libxlsxwriter prints "[ERROR][file:line]: ..." to stderr on a failure and offers no way to
// turn that off, so standard error points at /dev/null while the library runs. The command
// line runs no other thread meanwhile.
class QuietStandardError {
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // An interruption meanwhile still says that nothing was written, on the real one.
        files::sayInterruptionOn(m_saved);
        if (m_saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            files::sayInterruptionOn(-1);
            ::close(m_saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved = -1;
};

}  // namespace

Status saveWorkbook(const office::Sheet& sheet, const std::string& path)
{
    const QuietStandardError quiet;
    return office::saveXlsx(sheet, path);
}

Status saveWorkbook(std::span<const office::NamedSheet> sheets, const std::string& path)
{
    const QuietStandardError quiet;
    return office::saveXlsx(sheets, path);
}

}  // namespace selvio::cli
