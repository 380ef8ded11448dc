#include "QtLauncher.h"

#include "text/QtText.h"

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
    if (!process.startDetached())
        return Error::withMessage(toUtf8(process.errorString()));
    return Done{};
}

}  // namespace selvio::app
