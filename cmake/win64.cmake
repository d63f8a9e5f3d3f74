# Built for Windows on Linux: the test programs run under Wine.
find_program(WINE wine REQUIRED)
# The Qt found is the cross-built one: <prefix>/lib/cmake/Qt6.
get_filename_component(LENSCALC_WIN64_QT "${Qt6_DIR}/../../.." ABSOLUTE)
set(LENSCALC_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
# The linker writes no time into the programs' headers, so that two builds of
# one source give the same bytes.
add_link_options(-Wl,--no-insert-timestamp)
# MinGW-w64's C++ runtime, which Qt's DLLs and the program share: on the
# tests' DLL path (Wine sees the Linux file system as drive Z:), and shipped
# beside the program.
set(LENSCALC_MINGW_DLLS)
foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
        OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll}" OR NOT EXISTS "${dll}")
        message(FATAL_ERROR "MinGW-w64's runtime DLL ${name} not found (${dll})")
    endif()
    list(APPEND LENSCALC_MINGW_DLLS ${dll})
    get_filename_component(dir ${dll} DIRECTORY)
    list(APPEND mingw_dirs "Z:${dir}")
endforeach()
list(REMOVE_DUPLICATES mingw_dirs)
list(JOIN mingw_dirs ";" mingw_path)
set(LENSCALC_WINEPATH "Z:${LENSCALC_WIN64_QT}/bin;${mingw_path}")
configure_file(${PROJECT_SOURCE_DIR}/tests/win64/wine-run.sh.in ${PROJECT_BINARY_DIR}/wine-run.sh
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run.sh)
# How the tests hand Qt's variables to a Windows program under Wine.
set(LENSCALC_QT_ENV WINE)
