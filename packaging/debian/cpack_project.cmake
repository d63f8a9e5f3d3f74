# Read by cpack for each package it makes (CPACK_PROJECT_CONFIG_FILE): what the
# Debian package takes from the machine that builds it, when it builds it, so
# that no build tree keeps a maintainer.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

# The maintainer, as Debian's own tools take it: DEBFULLNAME and DEBEMAIL, or
# DEBEMAIL alone in the form "Name <address>".
set(name "$ENV{DEBFULLNAME}")
set(address "$ENV{DEBEMAIL}")
if(address MATCHES "^(.*[^ ]) *<([^<>]+)>$")
    if(name STREQUAL "")
        set(name "${CMAKE_MATCH_1}")
    endif()
    set(address "${CMAKE_MATCH_2}")
endif()
if(name STREQUAL "" OR NOT address MATCHES "^[^@ <>]+@[^@ <>]+$")
    message(FATAL_ERROR "The Debian package needs its maintainer: set DEBFULLNAME to the "
        "maintainer's name and DEBEMAIL to the maintainer's e-mail address, as for "
        "Debian's own tools, and run cpack again.")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${name} <${address}>")

# Every file's time in the package: the project's (CPack reads it from here).
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_LENSCALC_SOURCE_DATE_EPOCH}")

# Without dpkg-shlibdeps CPack would make a package without its library
# dependencies and say so in one line.
find_program(CPACK_LENSCALC_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT CPACK_LENSCALC_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps (Debian package dpkg-dev) reads the package's "
        "dependencies off the program; install it and run cpack again.")
endif()

# The copyright file and the changelog, put in place after the installation.
list(APPEND CPACK_PRE_BUILD_SCRIPTS "${CPACK_LENSCALC_DEBIAN_DIR}/docs.cmake")
