# lenscalc.exe: a GUI program with its icon and version, installed with every
# DLL it loads beside it, so that the folder runs wherever it is copied.
set_target_properties(lenscalc PROPERTIES WIN32_EXECUTABLE ON)
configure_file(${CMAKE_CURRENT_LIST_DIR}/lenscalc.rc.in ${CMAKE_CURRENT_BINARY_DIR}/lenscalc.rc @ONLY)
target_sources(lenscalc PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/lenscalc.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/lenscalc.rc PROPERTIES
    OBJECT_DEPENDS ${LENSCALC_ICON_ICO})
add_dependencies(lenscalc lenscalc_icons)

install(TARGETS lenscalc RUNTIME DESTINATION .)
# Qt: the three modules the program links and the windows platform plugin.
# The program sets the Fusion style itself, which is part of Qt6Widgets, so
# no style plugin is shipped; no image plugin either (its icons are built in).
install(FILES ${LENSCALC_WIN64_QT}/bin/Qt6Core.dll ${LENSCALC_WIN64_QT}/bin/Qt6Gui.dll
    ${LENSCALC_WIN64_QT}/bin/Qt6Widgets.dll DESTINATION .)
install(FILES ${LENSCALC_WIN64_QT}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${LENSCALC_MINGW_DLLS} DESTINATION .)

# The notices: the program's terms and those of everything shipped with it.
set(notices ${CMAKE_CURRENT_BINARY_DIR}/notices)
lenscalc_common_notices(${notices})
configure_file(/usr/share/doc/mingw-w64-x86-64-dev/copyright ${notices}/MinGW-w64-runtime.txt COPYONLY)
configure_file(/usr/share/doc/gcc-mingw-w64-base/copyright ${notices}/GCC-runtime.txt COPYONLY)
install(DIRECTORY ${notices}/ ${LENSCALC_WIN64_QT}/notices/ DESTINATION notices)

# The program and Qt's and MinGW's DLLs, without the symbols no user needs.
install(CODE "
    file(GLOB dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/platforms/*.dll\")
    foreach(dll IN LISTS dlls)
        execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded \${dll} COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")
