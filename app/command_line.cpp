/*
 * Turns the raw arguments into the path of the plan to open, or ends the process itself: with
 * status 0 after the help or version text, with 2 after a refusal. main calls it before it builds
 * the QApplication, so the parser has to know Qt's own options and step over them without acting
 * on them.
 */
#include "app/command_line.h"

#include "files/native_path.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace corvantis {

namespace {

[[noreturn]] void refuse(const QString& reason) {
    std::fprintf(stderr, "corvantis: %s\n", qPrintable(reason));
    std::exit(2);
}

// takes_value decides whether the next argument belongs to the option. In "-style fusion
// my.corvantis" the word fusion is the style's value; with false there it would count as a plan,
// and two plans are refused.
struct qt_option {
    const char* name;
    bool takes_value;
};

// The options QGuiApplication and QApplication take out of the arguments for themselves.
constexpr qt_option qt_gui_options[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowicon", true},
    {"icon", true},
    {"qwindowtitle", true},
    {"title", true},
    {"session", true},
    {"display", true},
    {"name", true},
    {"style", true},
    {"stylesheet", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

} // namespace

QString plan_from_command_line(int argc, char** argv) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Corvantis, a retirement-planning calculator."));
    // Qt's own options are written with one dash, as -platform.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    for (const qt_option& option : qt_gui_options) {
        QCommandLineOption known(QString::fromLatin1(option.name), QString(),
                                 option.takes_value ? QStringLiteral("value") : QString());
        known.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(known);
    }
    parser.addPositionalArgument(
        QStringLiteral("plan"),
        QStringLiteral("A plan file (.corvantis) to open once the disclaimer is agreed to."),
        QStringLiteral("[plan]"));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << path_from_native(argv[i]);
    // parse only reports a failure, where process would need an application object and would end
    // the run with a status of its own.
    if (!parser.parse(arguments))
        refuse(parser.errorText());
    // Comes before the count of plans, so --help with two files still prints the help.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
        // A core application names the program in the texts, and touches no display.
        int probe_argc = 1;
        const QCoreApplication probe(probe_argc, argv);
        QCoreApplication::setApplicationVersion(QStringLiteral(CORVANTIS_VERSION));
        if (parser.isSet(QStringLiteral("help")))
            parser.showHelp(0);
        parser.showVersion();
    }
    const QStringList plans = parser.positionalArguments();
    if (plans.size() > 1)
        refuse(QStringLiteral("one plan file at most, not %1").arg(plans.size()));
    // value(0) yields an empty string when no plan was named.
    return plans.value(0);
}

} // namespace corvantis
