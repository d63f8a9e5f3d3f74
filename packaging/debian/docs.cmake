# Run by cpack after it has installed the program into its staging folder and
# before it makes the Debian package: the machine-readable copyright file and
# the changelog, compressed as Debian's tools do it (no name or time stamp in
# the header, so that every build gives the same bytes).
set(doc "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME}")
set(LENSCALC_MAINTAINER "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
# The release day in the form of a changelog's trailer line (RFC 5322).
execute_process(COMMAND date --utc --rfc-email --date "${CPACK_LENSCALC_RELEASE_DATE}"
    OUTPUT_VARIABLE LENSCALC_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
file(MAKE_DIRECTORY "${doc}")
file(CHMOD "${doc}" "${doc}/.." PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
file(COPY_FILE "${CPACK_LENSCALC_DEBIAN_DIR}/copyright" "${doc}/copyright")
configure_file("${CPACK_LENSCALC_DEBIAN_DIR}/changelog.in" "${doc}/changelog" @ONLY)
find_program(CPACK_LENSCALC_GZIP gzip REQUIRED)
execute_process(COMMAND "${CPACK_LENSCALC_GZIP}" -n -9 -f "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD "${doc}/copyright" "${doc}/changelog.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
