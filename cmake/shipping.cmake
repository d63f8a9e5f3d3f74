# What several platforms' packages make alike: the icons rendered from SVG
# and the notices that every package carries.

# The icons are drawn as SVG and rendered on the build machine, also when
# cross-compiling; for Windows also packed into a .ico.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
    message(FATAL_ERROR "The icons are rendered at build time with rsvg-convert "
        "(Debian package librsvg2-bin); install it, or point RSVG_CONVERT at it.")
endif()
if(WIN32)
    find_program(ICOTOOL icotool)
    if(NOT ICOTOOL)
        message(FATAL_ERROR "The Windows icon is made at build time with icotool "
            "(Debian package icoutils); install it, or point ICOTOOL at it.")
    endif()
endif()

# The layouts are drawn for DejaVu Sans Condensed, which Windows does not have:
# the program carries its own copy, taken from Debian's fonts-dejavu-extra
# (the web build cuts it down first: LENSCALC_EMBEDDED_FONT).
set(LENSCALC_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf
    CACHE FILEPATH "DejaVu Sans Condensed, embedded in the program")
if(NOT EXISTS "${LENSCALC_FONT_FILE}")
    message(FATAL_ERROR "${LENSCALC_FONT_FILE} is missing: install Debian's fonts-dejavu-extra "
        "or set LENSCALC_FONT_FILE to DejaVuSansCondensed.ttf")
endif()
set(LENSCALC_EMBEDDED_FONT ${LENSCALC_FONT_FILE})

# The sizes, in pixels, at which the desktop's icon theme gets the program's
# icon; the windows carry those up to 64 px (32 at scale 2), which a title bar
# or task bar draws: on X11 each size of a window's icon is sent to the display
# at start-up, and the 128 and 256 px pictures made it a sixth slower.
set(LENSCALC_ICON_SIZES 16 22 24 32 48 64 128 256)
set(LENSCALC_WINDOW_ICON_SIZES ${LENSCALC_ICON_SIZES})
list(FILTER LENSCALC_WINDOW_ICON_SIZES EXCLUDE REGEX "^(128|256)$")
# On a web page a window's icon shows only in its title bar, which Qt 6.8's
# wasm platform draws 10 CSS pixels wide, at the screen's pixel ratio: the
# windows carry those sizes alone, so that none is scaled before it is drawn.
if(EMSCRIPTEN)
    set(LENSCALC_WINDOW_ICON_SIZES 10 20 30)
endif()
# The web page's: the browser's tab, the home screen and the app's splash.
set(LENSCALC_WEB_ICON_SIZES 32 64 192 512)

# lenscalc_render_icon(SVG SIZE PNG): a rule that renders SVG as a square PNG.
function(lenscalc_render_icon svg size png)
    get_filename_component(name ${svg} NAME)
    get_filename_component(dir ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --format png --output ${png} ${svg}
        DEPENDS ${svg}
        COMMENT "Rendering ${name} at ${size} px"
        VERBATIM)
endfunction()

# lenscalc_common_notices(DIR): the program's terms and the licence of its
# built-in font into DIR; each package adds those of what else it ships.
function(lenscalc_common_notices dir)
    file(MAKE_DIRECTORY ${dir})
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${dir}/LICENSE.txt COPYONLY)
    configure_file(/usr/share/doc/fonts-dejavu-extra/copyright ${dir}/DejaVu-fonts.txt COPYONLY)
endfunction()
