# Built with Emscripten against Qt for WebAssembly (scripts/web.sh).

if(NOT DEFINED ENV{EMSDK})
    set(EMSDK_STUB ${PROJECT_BINARY_DIR}/emsdk)
    include(${CMAKE_CURRENT_LIST_DIR}/emsdk_stub.cmake)
    set(ENV{EMSDK} ${EMSDK_STUB})
endif()

# The program's run-time errors are C++ exceptions, caught where they are
# handled; Qt is built without catching and tells every program so at link
# time. Emscripten takes the last setting it is given: Qt's goes.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0 -Oz)
get_target_property(options Qt6::Platform INTERFACE_LINK_OPTIONS)
list(REMOVE_ITEM options "SHELL:-s DISABLE_EXCEPTION_CATCHING=1")
set_target_properties(Qt6::Platform PROPERTIES INTERFACE_LINK_OPTIONS "${options}")

# The number conversions read with fast_float (Debian's libfast-float-dev),
# a header-only library: its folder alone, not the build machine's headers.
find_path(LENSCALC_FAST_FLOAT_DIR fast_float/fast_float.h PATHS /usr/include
    NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT LENSCALC_FAST_FLOAT_DIR)
    message(FATAL_ERROR "fast_float/fast_float.h is missing: install Debian's libfast-float-dev")
endif()
set(LENSCALC_FAST_FLOAT_ROOT ${PROJECT_BINARY_DIR}/include-roots/fast_float)
file(MAKE_DIRECTORY ${LENSCALC_FAST_FLOAT_ROOT})
file(CREATE_LINK ${LENSCALC_FAST_FLOAT_DIR}/fast_float ${LENSCALC_FAST_FLOAT_ROOT}/fast_float SYMBOLIC)
