// corvantis-cli --compare: reads each plan file, computes it as Calculate would, and prints them side by
// side.
#pragma once

#include "cli/options.h"

namespace corvantis::cli {

// The outcome of a request with compare_paths. A plan that cannot be read, that the form refuses or whose
// figures in today's dollars leave the range of a double fails the run with one line naming its file.
outcome run_compare(const request& r);

} // namespace corvantis::cli
