// A file name as the system hands it over: any bytes but NUL read as a path that converts back to the very
// same bytes, and whose shown form is valid text, its escapes shown as U+FFFD.
#include "files/native_path.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    bytes.replace('\0', '/');
    const QString path = corvantis::path_from_native(bytes);
    if (corvantis::native_path(path) != bytes)
        std::abort();
    if (!corvantis::display_path(path).isValidUtf16())
        std::abort();
    return 0;
}
