/*
 * Parses the command line with a parser of its own and decides whether the program starts at all.
 * A faulty line is answered first, then help, then version, each with an exit status. Otherwise
 * the result is empty and argv is untouched, so the application object can read the same options
 * again.
 */
#include "desktop/app/program_command_line.h"

#include "desktop/app/program_version.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

namespace tavro_desktopclient {

namespace {

constexpr int kUsageStatus = 64; // EX_USAGE

// The options the application object reads from the line itself; accepted
// here so they keep working, and left out of the help.
struct QtOption {
    const char* name;
    // Decides whether the next word belongs to the option: in "-platform offscreen" the parser
    // takes "offscreen" as the value, while "-reverse" stands alone.
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},      {"session", true},
    {"display", true},       {"geometry", true},
    {"style", true},
};

// fputs writes the text as it stands, so a percent sign in an argument quoted by an error message
// is not read as a format.
void print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

} // namespace

std::optional<int> answerCommandLine(int argc, char** argv) {
    QStringList arguments;
    // The program's own name stays in as the first entry, which the parser skips; without it the
    // first real option would be lost.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // As Qt's own options are written: -platform is one option, not six.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("The desktop program of the intercom matrix: it connects to the gateway named in its\n"
                       "settings and edits the intercoms that gateway serves."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Prints the options and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Prints the program's name and version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    for (const auto& [name, takesValue] : kQtOptions) {
        // Each of Qt's options has to be registered, since parse fails on a name it does not know.
        QCommandLineOption option(QString::fromLatin1(name));
        if (takesValue) option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // parse only reports a failure, where process would exit by itself. Errors come before help:
    // "--help --bogus" prints the error and returns 64. So does "-hv", which is read as one
    // unknown option named "hv".
    if (!parser.parse(arguments)) {
        print(stderr, QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                          .arg(QLatin1String(kProgramName), parser.errorText()));
        return kUsageStatus;
    }
    // Help wins when both are given: "-h -v" prints the help alone and returns 0.
    if (parser.isSet(help)) {
        // Without an application object the parser cannot know the name.
        print(stdout, parser.helpText().replace(QLatin1String("<executable_name>"), QLatin1String(kProgramName)));
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(QLatin1String(kProgramName), QLatin1String(kProgramVersion)));
        return 0;
    }
    return std::nullopt;
}

} // namespace tavro_desktopclient
