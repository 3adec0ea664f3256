// A figure of this process's /proc/self/status in kB ("VmRSS:", "VmHWM:"), or -1 when it is not there.
#pragma once

#include <fstream>
#include <string>

namespace corvantis::bench {

inline long proc_status_kb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix(field);
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

} // namespace corvantis::bench
