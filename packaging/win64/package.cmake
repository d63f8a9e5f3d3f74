# "cpack -G ZIP" and "cpack -G NSIS" in the Windows build: a zip to unpack
# anywhere and an installer, both named LENSCALC_PACKAGE_NAME.
set(CPACK_PACKAGE_NAME lenscalc)
# The publisher in the installed programs list: the authors, as LICENSE names them.
set(LENSCALC_AUTHORS "Авторы lenscalc")
set(CPACK_PACKAGE_VENDOR "${LENSCALC_AUTHORS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${LENSCALC_TITLE}")
set(CPACK_PACKAGE_FILE_NAME ${LENSCALC_PACKAGE_NAME})
set(CPACK_GENERATOR ZIP NSIS)
# Two builds of one source give the same bytes of both: the project's time
# in the stripped programs (cpack_project.cmake) and on every file of the zip,
# the installer's files in a sorted order (staged_files.cmake), and no times
# in the installer (NSIS.template.in).
set(CPACK_LENSCALC_SOURCE_DATE_EPOCH ${LENSCALC_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/staged_files.cmake)
# Beside each package, <package>.sha256, in sha256sum's form.
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

# The installer is our own script (NSIS.template.in), in Russian: the folder
# and the registry key are the same for every version, so that a newer
# installer finds the older one and replaces it.
set(CPACK_PACKAGE_INSTALL_DIRECTORY lenscalc)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY lenscalc)
set(CPACK_NSIS_MUI_ICON ${LENSCALC_ICON_ICO})
# The wizard's pictures, drawn from the program's icon at the sizes of NSIS's
# Modern UI (the welcome and finish pages' 164 x 314, the other pages' header
# 150 x 57), in place of NSIS's own.
find_program(LENSCALC_PPMTOBMP ppmtobmp)
if(NOT LENSCALC_PPMTOBMP)
    message(FATAL_ERROR "The installer's pictures are made with netpbm (pngtopnm, pnmpad, "
        "ppmtobmp); install the Debian package netpbm.")
endif()
set(CPACK_LENSCALC_WIZARD_BMP ${PROJECT_BINARY_DIR}/nsis/wizard.bmp)
set(CPACK_LENSCALC_HEADER_BMP ${PROJECT_BINARY_DIR}/nsis/header.bmp)
set(picture ${CMAKE_CURRENT_LIST_DIR}/installer_picture.sh)
set(icon_svg ${PROJECT_SOURCE_DIR}/platform/icons/lenscalc.svg)
add_custom_command(OUTPUT ${CPACK_LENSCALC_WIZARD_BMP} ${CPACK_LENSCALC_HEADER_BMP}
    COMMAND ${picture} ${icon_svg} 128 164 314 18 40 ${CPACK_LENSCALC_WIZARD_BMP}
    COMMAND ${picture} ${icon_svg} 48 150 57 6 4 ${CPACK_LENSCALC_HEADER_BMP}
    DEPENDS ${picture} ${icon_svg}
    COMMENT "Drawing the installer's pictures"
    VERBATIM)
add_custom_target(lenscalc_installer_pictures ALL
    DEPENDS ${CPACK_LENSCALC_WIZARD_BMP} ${CPACK_LENSCALC_HEADER_BMP})
# A warning of makensis (a variable or a function never used, a string
# defined twice) fails the installer's build.
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS -WX)
set(CPACK_LENSCALC_TITLE "${LENSCALC_TITLE}")
set(CPACK_LENSCALC_UNINSTALLER "${LENSCALC_UNINSTALLER}")
set(CPACK_LENSCALC_UNINSTALL_ENTRY "${LENSCALC_UNINSTALL_ENTRY}")

# The licence page: the program's terms in Russian, then LICENSE as it is.
# makensis reads the page's text, as the script, as UTF-8 after a byte-order mark.
string(ASCII 239 187 191 bom)
configure_file(${CMAKE_CURRENT_LIST_DIR}/license-ru.txt.in ${PROJECT_BINARY_DIR}/nsis/license-ru.txt @ONLY)
file(READ ${PROJECT_BINARY_DIR}/nsis/license-ru.txt russian)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE english)
file(WRITE ${PROJECT_BINARY_DIR}/nsis/license.txt "${bom}${russian}${english}")
set(CPACK_LENSCALC_LICENSE_PAGE ${PROJECT_BINARY_DIR}/nsis/license.txt)
file(READ ${CMAKE_CURRENT_LIST_DIR}/NSIS.template.in template)
file(WRITE ${PROJECT_BINARY_DIR}/nsis/NSIS.template.in "${bom}${template}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/NSIS.template.in ${PROJECT_SOURCE_DIR}/LICENSE)
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_BINARY_DIR}/nsis)
include(CPack)
