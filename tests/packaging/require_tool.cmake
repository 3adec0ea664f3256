message(FATAL_ERROR "${tool} is not installed, so this check cannot run. "
    "Install the Debian package ${package} (scripts/setup does), then configure again.")
