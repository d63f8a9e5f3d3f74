# Run by cpack for the zip and the installer once it has staged the files,
# before it packs them: each takes the project's time, which the zip keeps
# for it, not the time the builder built it.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
execute_process(COMMAND touch -h -d "@${CPACK_LENSCALC_SOURCE_DATE_EPOCH}"
    "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" ${staged} COMMAND_ERROR_IS_FATAL ANY)
