# "cpack -G ZIP" and "cpack -G NSIS" in the Windows build: a zip to unpack
# anywhere and an installer, both named lenscalc-<version>-win64.
set(CPACK_PACKAGE_NAME lenscalc)
set(CPACK_PACKAGE_VENDOR lenscalc)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${LENSCALC_TITLE}")
set(CPACK_PACKAGE_FILE_NAME lenscalc-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_STRIP_FILES ON)

# The same folder and registry key for every version, so that a newer
# installer finds the older one and removes it first.
set(CPACK_PACKAGE_INSTALL_DIRECTORY lenscalc)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY lenscalc)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "${LENSCALC_TITLE}")
set(CPACK_NSIS_DISPLAY_NAME "${LENSCALC_TITLE}")
set(CPACK_PACKAGE_EXECUTABLES lenscalc "${LENSCALC_TITLE}")
set(CPACK_NSIS_INSTALLED_ICON_NAME lenscalc.exe)
set(CPACK_NSIS_MUI_ICON ${LENSCALC_ICON_ICO})
set(CPACK_NSIS_MUI_UNIICON ${LENSCALC_ICON_ICO})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Debian's makensis makes 32-bit installers unless told otherwise, and the
# target can only be chosen inside the script: CMake's own template, with
# that line first, after the byte-order mark that makes makensis read the
# script (and the Russian names in it) as UTF-8. Its uninstaller also leaves
# the vendor's registry key behind, empty: it goes too.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in template)
string(ASCII 239 187 191 bom)
string(FIND "${template}" "${bom}" at)
if(at EQUAL 0)
    string(SUBSTRING "${template}" 3 -1 template)
endif()
set(key [[DeleteRegKey /ifempty SHCTX "Software\@CPACK_PACKAGE_VENDOR@\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@"]])
string(FIND "${template}" "${key}" at)
if(at LESS 0)
    message(FATAL_ERROR "CMake's NSIS template has changed: no '${key}' in it")
endif()
string(REPLACE "${key}" "${key}\n  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\"" template "${template}")
file(WRITE ${PROJECT_BINARY_DIR}/nsis/NSIS.template.in "${bom}Target amd64-unicode\n${template}")
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_BINARY_DIR}/nsis)
include(CPack)
