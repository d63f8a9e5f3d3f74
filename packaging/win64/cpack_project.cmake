# Read by cpack for each package it makes (CPACK_PROJECT_CONFIG_FILE), before
# it stages the files: the strip of the staged programs writes the project's
# time into their headers (binutils reads SOURCE_DATE_EPOCH), not the time it
# runs; and the zip, which writes its times in the local zone, writes them in
# UTC whatever the builder's zone.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_LENSCALC_SOURCE_DATE_EPOCH}")
set(ENV{TZ} UTC)
