#include "app/command_line.h"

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

} // namespace

QString plan_from_command_line(const QCoreApplication& application) {
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANTIS_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Corvantis, a retirement-planning calculator."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("plan"),
        QStringLiteral("A plan file (.corvantis) to open once the disclaimer is agreed to."),
        QStringLiteral("[plan]"));
    if (!parser.parse(application.arguments()))
        refuse(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    const QStringList plans = parser.positionalArguments();
    if (plans.size() > 1)
        refuse(QStringLiteral("one plan file at most, not %1").arg(plans.size()));
    return plans.value(0);
}

} // namespace corvantis
