// Opening a plan file: any bytes give either a plan that saves back to itself, or one line naming the file
// and its fault, never both and never neither.
#include "files/plan_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const corvantis::plan_read_result opened = corvantis::parse_plan(bytes, QStringLiteral("f.corvantis"));
    if (!opened.read) {
        if (!opened.error.startsWith(QLatin1String("\"f.corvantis\" ")) &&
            !opened.error.startsWith(QLatin1String("In \"f.corvantis\", ")))
            std::abort();
        if (opened.error.contains(QLatin1Char('\n')))
            std::abort();
        return 0;
    }
    if (!opened.error.isEmpty())
        std::abort();
    const corvantis::plan_read_result again =
        corvantis::parse_plan(corvantis::plan_json(*opened.read), QStringLiteral("f.corvantis"));
    if (again.read != opened.read)
        std::abort();
    return 0;
}
