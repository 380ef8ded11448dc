#include "QtLauncher.h"

#include "output/QtText.h"

#include <QProcess>

namespace selvio::app {

Status QtLauncher::start(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList qtArguments;
    for (const std::string& argument : arguments)
        qtArguments << fromPath(argument);
    QProcess process;
    process.setProgram(fromPath(program));
    process.setArguments(qtArguments);
    if (!process.startDetached()) {
        // Qt names the system call that failed ("execv: No such file or directory"); the
        // caller names the program, so the reason stands alone.
        QString reason = process.errorString();
        if (const qsizetype colon = reason.indexOf(QStringLiteral(": ")); colon > 0 && !reason.left(colon).contains(u' '))
            reason.remove(0, colon + 2);
        return Error::withMessage(toUtf8(reason));
    }
    return Done{};
}

}  // namespace selvio::app
