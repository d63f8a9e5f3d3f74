# For the web preset: Qt for WebAssembly's own toolchain file, from the Qt
# named by LENSCALC_QT, else from the one scripts/web.sh built last (linked
# in its cache as qt-web).
if(NOT LENSCALC_QT)
    execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/cache_dir.sh
        OUTPUT_VARIABLE cache OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(LENSCALC_QT ${cache}/qt-web)
endif()
# CMake's checks of the compiler read this file again, in projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LENSCALC_QT)
include(${LENSCALC_QT}/lib/cmake/Qt6/qt.toolchain.cmake)
