// corvantis-cli's command line: any arguments give either output and status 0 with nothing on standard error,
// or status 1 or 2 with no output and one line on standard error, which an input error may follow with one
// line of what to do: the option whose text does not convert, or where the options are. The bytes are the
// arguments, split at NUL.
#include "cli/run.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList args{QStringLiteral("corvantis-cli")};
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& arg : bytes.split('\0')) {
        // A plan is read from disk, which a fuzzer must not depend on (a path could even wait on a terminal).
        if (arg.startsWith("--plan"))
            return 0;
        args << QString::fromUtf8(arg);
    }
    const corvantis::cli::outcome result = corvantis::cli::run(args, {});
    if (result.status == 0) {
        if (result.out.empty() || !result.err.empty())
            std::abort();
        return 0;
    }
    if (result.status != 1 && result.status != 2)
        std::abort();
    if (!result.out.empty() || result.err.rfind("corvantis-cli: ", 0) != 0)
        std::abort();
    const std::size_t first_end = result.err.find('\n');
    if (first_end == std::string::npos || result.err.back() != '\n')
        std::abort();
    if (first_end == result.err.size() - 1)
        return 0;
    const std::string hint = result.err.substr(first_end + 1);
    if (result.status != 2 || hint.find('\n') != hint.size() - 1)
        std::abort();
    if (hint != "Try 'corvantis-cli --help'.\n" && hint.rfind("--", 0) != 0)
        std::abort();
    return 0;
}
