/*
 * Sorts the program's arguments into one file name and one action, and builds the texts for help,
 * version and a refused option. Nothing is printed or opened here: readCommandLine only returns
 * its findings, and the caller acts on them.
 */
#include "CommandLine.h"

#include "Version.h"

namespace selvio::app {

CommandLine readCommandLine(const QStringList& arguments)
{
    CommandLine line;
    bool help = false, version = false, optionsEnded = false;
    // Argument 0 is the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // A lone "-" counts as a file name, and so does anything after "--": in "selvio -- -h" the
        // file is "-h". The first non-empty name wins and later ones are ignored.
        if (optionsEnded || arg == QStringLiteral("-") || !arg.startsWith(QLatin1Char('-'))) {
            if (line.file.isEmpty())
                line.file = arg;
        } else if (arg == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h")) {
            help = true;
        } else if (arg == QStringLiteral("--version") || arg == QStringLiteral("-V")) {
            version = true;
        } else if (line.refusedOption.isEmpty()) {
            // Options must match exactly, so "-hV" is refused as a whole. Only the first refused
            // option is kept for the message.
            line.refusedOption = arg;
        }
    }
    // Help outranks version, and both outrank a refusal: "selvio --bad -h" prints the help.
    if (help)
        line.action = CommandLine::Action::printHelp;
    else if (version)
        line.action = CommandLine::Action::printVersion;
    else if (!line.refusedOption.isEmpty())
        line.action = CommandLine::Action::refuse;
    return line;
}

QString commandLineHelp()
{
    return QStringLiteral(
        "Usage: selvio [OPTION]... [FILE]\n"
        "Open FILE, an EpiData data file (.rec), in Selvio's window: browse its records,\n"
        "search them, list, count and print them, and write what was found into a new\n"
        ".rec file. FILE itself is never changed. Without FILE the window opens empty.\n"
        "An EpiData 4 project (.epx, .epz) is converted, when you say so, into the .rec\n"
        "beside it, which then opens.\n"
        "\n"
        "  -h, --help     display this help and exit\n"
        "  -V, --version  output version information and exit\n"
        "\n"
        "The window also takes Qt's options, such as -platform NAME and -style NAME.\n"
        "selvio-cli reads and searches the same files from the command line.\n");
}

QString commandLineVersion()
{
    return QStringLiteral("selvio (Selvio) ") + QString::fromUtf8(kVersion.data(), qsizetype(kVersion.size())) +
           QLatin1Char('\n');
}

QString refusalText(const QString& option)
{
    // "--bad" is reported as unrecognized and "-x" as invalid, each quoted in full.
    const QString kind = option.startsWith(QStringLiteral("--")) ? QStringLiteral("unrecognized option '")
                                                                  : QStringLiteral("invalid option '");
    return QStringLiteral("selvio: ") + kind + option + QStringLiteral("'\nTry 'selvio --help' for more information.\n");
}

}  // namespace selvio::app
