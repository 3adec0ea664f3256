// The floor corvantis-cli's start-up is measured against: a QCoreApplication that prints one line.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::fputs("Total Investment Years: 30\n", stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
