// The fifteen lines of the Summary window's framed text, composed from one projection.
#pragma once

#include "engine/projection.h"

#include <string>

namespace corvantis {

std::string summary_text(const projection& shown);

} // namespace corvantis
