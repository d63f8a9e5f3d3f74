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
# the macOS style and the About Qt box. All of them go, wherever a version of
# Qt has them; the least Qt program the benchmark measures against keeps them
# (bench/web.cmake).
set(LENSCALC_QT_UNSHOWN_RESOURCES "")
foreach(module IN ITEMS QWasmIntegrationPlugin Widgets)
    foreach(n RANGE 1 9)
        set(target Qt6::${module}_resources_${n})
        if(NOT TARGET ${target})
            continue()
        endif()
        get_target_property(objects ${target} IMPORTED_OBJECTS_MINSIZEREL)
        # Qt 6.8 links a resource's data through its initializer, qrc_*_init.
        if(objects MATCHES "/qrc_(wasmfonts|qstyle|qstyle1|qmessagebox)(_init)?\\.cpp\\.o$")
            list(APPEND LENSCALC_QT_UNSHOWN_RESOURCES ${objects})
            set_target_properties(${target} PROPERTIES
                IMPORTED_OBJECTS "" IMPORTED_OBJECTS_MINSIZEREL "" IMPORTED_OBJECTS_RELEASE "")
        endif()
    endforeach()
endforeach()
if(NOT LENSCALC_QT_UNSHOWN_RESOURCES)
    message(FATAL_ERROR "None of Qt's resources that the program leaves out was found among Qt's "
        "resource targets: this Qt names them otherwise, and platform/web/build.cmake must learn the names")
endif()
# The program's font keeps only the letters a page can show it: Latin with its
# Western European letters, Russian, and the punctuation a text may hold; the
# rest of DejaVu's scripts (570 of its 680 KB) no window ever draws.
find_program(LENSCALC_PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH)
if(NOT LENSCALC_PYFTSUBSET)
    message(FATAL_ERROR "pyftsubset is missing: install Debian's fonttools")
endif()
# A font the user chose (LENSCALC_FONT_FILE) is the one cut down.
set(LENSCALC_WEB_FONT ${PROJECT_BINARY_DIR}/web-font/DejaVuSansCondensed.ttf)
set(font_source /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf)
if(DEFINED CACHE{LENSCALC_FONT_FILE} AND NOT "$CACHE{LENSCALC_FONT_FILE}" STREQUAL LENSCALC_WEB_FONT)
    set(font_source $CACHE{LENSCALC_FONT_FILE})
endif()
if(NOT EXISTS "${font_source}")
    message(FATAL_ERROR "${font_source} is missing: install Debian's fonts-dejavu-extra "
        "or set LENSCALC_FONT_FILE to DejaVuSansCondensed.ttf")
endif()
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/web-font)
execute_process(COMMAND ${LENSCALC_PYFTSUBSET} ${font_source}
        --unicodes=U+0020-007E,U+00A0-00FF,U+0400-045F,U+0490-0491,U+2010-2027,U+2030-203A,U+20AC,U+2116,U+2122,U+2212,U+FFFD
        --layout-features=* --name-IDs=* --name-languages=* --notdef-outline
        --output-file=${LENSCALC_WEB_FONT}
    COMMAND_ERROR_IS_FATAL ANY)
# What the program embeds; the user's choice stays in the cache as it was.
set(LENSCALC_FONT_FILE ${LENSCALC_WEB_FONT})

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
