# Built for Windows on Linux: the test programs run under Wine.
find_program(WINE wine REQUIRED)
# The Qt found is the cross-built one: <prefix>/lib/cmake/Qt6.
get_filename_component(LENSCALC_WIN64_QT "${Qt6_DIR}/../../.." ABSOLUTE)
set(LENSCALC_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE LENSCALC_MINGW_STDCXX OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
    OUTPUT_VARIABLE LENSCALC_MINGW_PTHREAD OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(dll LENSCALC_MINGW_STDCXX LENSCALC_MINGW_PTHREAD)
    if(NOT IS_ABSOLUTE "${${dll}}" OR NOT EXISTS "${${dll}}")
        message(FATAL_ERROR "MinGW-w64's runtime DLLs not found (${${dll}})")
    endif()
endforeach()
get_filename_component(mingw_gcc_dir ${LENSCALC_MINGW_STDCXX} DIRECTORY)
get_filename_component(mingw_lib_dir ${LENSCALC_MINGW_PTHREAD} DIRECTORY)
# Wine sees the Linux file system as drive Z:.
set(LENSCALC_WINEPATH "Z:${LENSCALC_WIN64_QT}/bin;Z:${mingw_gcc_dir};Z:${mingw_lib_dir}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${PROJECT_BINARY_DIR}/wine-run.sh
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run.sh)
# How the tests hand Qt's variables to a Windows program under Wine.
set(LENSCALC_QT_ENV WINE)
