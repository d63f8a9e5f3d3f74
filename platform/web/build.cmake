# Built with Emscripten against Qt for WebAssembly (scripts/web.sh).

if(NOT DEFINED ENV{EMSDK})
    set(EMSDK_STUB ${PROJECT_BINARY_DIR}/emsdk)
    include(${PROJECT_SOURCE_DIR}/cmake/emsdk_stub.cmake)
    set(ENV{EMSDK} ${EMSDK_STUB})
endif()

# The program's run-time errors are C++ exceptions, caught where they are
# handled: WebAssembly's own exceptions, which a Qt built with them
# (packaging/web/qt-options.txt) hands every program it links. Without them
# Emscripten catches none, and a bad input would stop the program: a Qt
# built otherwise stops the build.
add_link_options(-Oz)
get_target_property(compile_options Qt6::Platform INTERFACE_COMPILE_OPTIONS)
get_target_property(link_options Qt6::Platform INTERFACE_LINK_OPTIONS)
if(NOT compile_options MATCHES "-fwasm-exceptions" OR NOT link_options MATCHES "-fwasm-exceptions")
    message(FATAL_ERROR "This Qt is built without WebAssembly exceptions (Qt6::Platform: "
        "${compile_options}; ${link_options}), and the program catches its errors: build it with "
        "FEATURE_wasm_exceptions (packaging/web/qt-options.txt)")
endif()

# What the first visit downloads: Qt links in resources the program never
# shows. Qt's wasm platform carries three fonts of its own (DejaVu Sans,
# DejaVu Sans Mono, Bitstream Vera Sans: 1.06 MB) as fallbacks; the program
# draws every text in its own font. Qt Widgets carries the images of its
# styles (345 KB of PNG files): the Fusion style the page uses draws its
# controls, and the message boxes' icons, without them, except the group box
# frame, which the program draws itself; the rest are for the file dialog,
# the macOS style and the About Qt box. All of them go (their names are in
# cmake/qt_assumptions.cmake); the least Qt program the benchmark measures
# against keeps them (bench/web.cmake).
include(${PROJECT_SOURCE_DIR}/cmake/qt_assumptions.cmake)
lenscalc_take_out_qt_resources(LENSCALC_QT_UNSHOWN_RESOURCE_OBJECTS)
set(LENSCALC_QT_RESOURCE_STUBS ${PROJECT_BINARY_DIR}/qt_resources.cpp)
lenscalc_qt_resource_stubs(${LENSCALC_QT_RESOURCE_STUBS})
lenscalc_qt_page_names(${PROJECT_BINARY_DIR}/qt-page-names.json)
# The program's font keeps only the letters a page can show it: Latin with its
# Western European letters, Russian, and the punctuation a text may hold; the
# rest of DejaVu's scripts (570 of its 680 KB) no window ever draws.
find_program(LENSCALC_PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH)
if(NOT LENSCALC_PYFTSUBSET)
    message(FATAL_ERROR "pyftsubset is missing: install Debian's fonttools")
endif()
set(LENSCALC_WEB_FONT ${PROJECT_BINARY_DIR}/web-font/DejaVuSansCondensed.ttf)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/web-font)
execute_process(COMMAND ${LENSCALC_PYFTSUBSET} ${LENSCALC_FONT_FILE}
        --unicodes=U+0020-007E,U+00A0-00FF,U+0400-045F,U+0490-0491,U+2010-2027,U+2030-203A,U+20AC,U+2116,U+2122,U+2212,U+FFFD
        --layout-features=* --name-IDs=* --name-languages=* --notdef-outline
        --output-file=${LENSCALC_WEB_FONT}
    COMMAND_ERROR_IS_FATAL ANY)
set(LENSCALC_EMBEDDED_FONT ${LENSCALC_WEB_FONT})

# The number conversions read with fast_float (Debian's libfast-float-dev),
# a header-only library: its folder alone, not the build machine's headers.
find_path(LENSCALC_FAST_FLOAT_DIR fast_float/fast_float.h PATHS /usr/include
    NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT LENSCALC_FAST_FLOAT_DIR)
    message(FATAL_ERROR "fast_float/fast_float.h is missing: install Debian's libfast-float-dev")
endif()
set(LENSCALC_FAST_FLOAT_ROOT ${PROJECT_BINARY_DIR}/include-roots/fast_float)
lenscalc_root_link(${LENSCALC_FAST_FLOAT_ROOT} fast_float ${LENSCALC_FAST_FLOAT_DIR}/fast_float)
