# The static site (build-web/site/) and its zip, LENSCALC_PACKAGE_NAME.zip:
# made from the linked program, the page's own files and the notices.
set(LENSCALC_WEB_PACKAGING ${CMAKE_CURRENT_LIST_DIR})
set(site ${PROJECT_BINARY_DIR}/site)
set(web_zip ${PROJECT_BINARY_DIR}/${LENSCALC_PACKAGE_NAME}.zip)

# The page's icons.
set(LENSCALC_WEB_ICON_DIR ${PROJECT_BINARY_DIR}/web-icons)
set(LENSCALC_WEB_ICONS ${LENSCALC_WEB_ICON_DIR}/lenscalc.svg)
configure_file(${PROJECT_SOURCE_DIR}/platform/icons/lenscalc.svg ${LENSCALC_WEB_ICON_DIR}/lenscalc.svg COPYONLY)
foreach(size IN LISTS LENSCALC_WEB_ICON_SIZES)
    lenscalc_render_icon(${PROJECT_SOURCE_DIR}/platform/icons/lenscalc.svg ${size}
        ${LENSCALC_WEB_ICON_DIR}/lenscalc-${size}.png)
    list(APPEND LENSCALC_WEB_ICONS ${LENSCALC_WEB_ICON_DIR}/lenscalc-${size}.png)
endforeach()
# The home screen's icon for launchers that cut every icon to their own
# shape (a "maskable" icon): the same drawing, small enough to lie inside the
# circle that every such shape keeps (80 % of the side), on the page's
# colour to the edges.
file(READ ${PROJECT_SOURCE_DIR}/platform/icons/lenscalc.svg drawing)
string(REGEX REPLACE "(<svg[^>]*>)" "\\1<rect width=\"32\" height=\"32\" fill=\"#333333\"/><g transform=\"translate(16 16) scale(0.62) translate(-15.25 -16)\">"
       drawing "${drawing}")
string(REPLACE "</svg>" "</g></svg>" drawing "${drawing}")
file(CONFIGURE OUTPUT ${LENSCALC_WEB_ICON_DIR}/maskable.svg CONTENT "${drawing}" @ONLY)
lenscalc_render_icon(${LENSCALC_WEB_ICON_DIR}/maskable.svg 512 ${LENSCALC_WEB_ICON_DIR}/lenscalc-maskable-512.png)
list(APPEND LENSCALC_WEB_ICONS ${LENSCALC_WEB_ICON_DIR}/lenscalc-maskable-512.png)

# The notices: the program's terms and those of everything compiled into it.
set(LENSCALC_WEB_NOTICES ${PROJECT_BINARY_DIR}/notices)
lenscalc_common_notices(${LENSCALC_WEB_NOTICES})
configure_file(/usr/share/doc/emscripten/copyright ${LENSCALC_WEB_NOTICES}/Emscripten-runtime.txt COPYONLY)
configure_file(/usr/share/doc/libfast-float-dev/copyright ${LENSCALC_WEB_NOTICES}/fast_float.txt COPYONLY)

file(GLOB LENSCALC_WEB_PAGE_SOURCES ${LENSCALC_WEB_PACKAGING}/site/* ${PROJECT_SOURCE_DIR}/platform/web/*.js)
# lenscalc_site(PROGRAM SITE [ZIP ZIP]): the site of a program, the target
# PROGRAM_site: the shipped one, the browser tests' own build, the
# benchmark's baseline.
function(lenscalc_site program site)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "ZIP" "")
    set(outputs ${site}/index.html)
    set(zip_args "")
    if(arg_ZIP)
        list(APPEND outputs ${arg_ZIP})
        set(zip_args --zip ${arg_ZIP})
    endif()
    set(make_site ${LENSCALC_WEB_PACKAGING}/make_site.py --name ${program}
        --program $<TARGET_FILE_DIR:${program}> --pages ${LENSCALC_WEB_PACKAGING}/site
        --scripts ${PROJECT_SOURCE_DIR}/platform/web --icons ${LENSCALC_WEB_ICON_DIR}
        --notices ${LENSCALC_WEB_NOTICES} --notices ${QT6_INSTALL_PREFIX}/notices
        --title ${LENSCALC_TITLE} --version ${PROJECT_VERSION} --date ${LENSCALC_RELEASE_DATE})
    # How it was made, one argument a line, for the update test to make the
    # next versions of it the same way.
    list(JOIN make_site "\n" lines)
    file(GENERATE OUTPUT ${site}.made-by CONTENT "${lines}\n")
    add_custom_command(OUTPUT ${outputs}
        COMMAND python3 ${make_site} --site ${site} ${zip_args}
        DEPENDS ${program} ${LENSCALC_WEB_PACKAGING}/make_site.py ${LENSCALC_WEB_PAGE_SOURCES} ${LENSCALC_WEB_ICONS}
        COMMENT "Making the site of ${program}"
        VERBATIM)
    add_custom_target(${program}_site ALL DEPENDS ${outputs})
endfunction()
lenscalc_site(lenscalc ${site} ZIP ${web_zip})
