# The static site (build-web/site/) and its zip, LENSCALC_PACKAGE_NAME.zip:
# made from the linked program, the page's own files and the notices.
set(web_dir ${CMAKE_CURRENT_LIST_DIR})
set(site ${PROJECT_BINARY_DIR}/site)
set(web_zip ${PROJECT_BINARY_DIR}/${LENSCALC_PACKAGE_NAME}.zip)

# The page's icons.
set(icon_dir ${PROJECT_BINARY_DIR}/web-icons)
set(web_icons ${icon_dir}/lenscalc.svg)
configure_file(${PROJECT_SOURCE_DIR}/platform/icons/lenscalc.svg ${icon_dir}/lenscalc.svg COPYONLY)
foreach(size IN LISTS LENSCALC_WEB_ICON_SIZES)
    lenscalc_render_icon(${PROJECT_SOURCE_DIR}/platform/icons/lenscalc.svg ${size}
        ${icon_dir}/lenscalc-${size}.png)
    list(APPEND web_icons ${icon_dir}/lenscalc-${size}.png)
endforeach()
# The home screen's icon for launchers that cut every icon to their own
# shape (a "maskable" icon): the same drawing, small enough to lie inside the
# circle that every such shape keeps (80 % of the side), on the page's
# colour to the edges.
file(READ ${PROJECT_SOURCE_DIR}/platform/icons/lenscalc.svg drawing)
string(REGEX REPLACE "(<svg[^>]*>)" "\\1<rect width=\"32\" height=\"32\" fill=\"#333333\"/><g transform=\"translate(16 16) scale(0.62) translate(-15.25 -16)\">"
       drawing "${drawing}")
string(REPLACE "</svg>" "</g></svg>" drawing "${drawing}")
file(CONFIGURE OUTPUT ${icon_dir}/maskable.svg CONTENT "${drawing}" @ONLY)
lenscalc_render_icon(${icon_dir}/maskable.svg 512 ${icon_dir}/lenscalc-maskable-512.png)
list(APPEND web_icons ${icon_dir}/lenscalc-maskable-512.png)

# The notices: the program's terms and those of everything compiled into it.
set(notices ${PROJECT_BINARY_DIR}/notices)
lenscalc_common_notices(${notices})
configure_file(/usr/share/doc/emscripten/copyright ${notices}/Emscripten-runtime.txt COPYONLY)
configure_file(/usr/share/doc/libfast-float-dev/copyright ${notices}/fast_float.txt COPYONLY)

file(GLOB page_sources ${web_dir}/site/* ${PROJECT_SOURCE_DIR}/platform/web/*.js)
# The site of a program: the shipped one, or the browser tests' own build.
function(lenscalc_site program site)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "ZIP" "")
    set(outputs ${site}/index.html)
    set(zip_args "")
    if(arg_ZIP)
        list(APPEND outputs ${arg_ZIP})
        set(zip_args --zip ${arg_ZIP})
    endif()
    set(make_site ${web_dir}/make_site.py --name ${program}
        --program $<TARGET_FILE_DIR:${program}> --pages ${web_dir}/site
        --scripts ${PROJECT_SOURCE_DIR}/platform/web --icons ${icon_dir}
        --notices ${notices} --notices ${QT6_INSTALL_PREFIX}/notices
        --title ${LENSCALC_TITLE} --version ${PROJECT_VERSION} --date ${LENSCALC_RELEASE_DATE})
    # How it was made, one argument a line, for the update test to make the
    # next versions of it the same way.
    list(JOIN make_site "\n" lines)
    file(GENERATE OUTPUT ${site}.made-by CONTENT "${lines}\n")
    add_custom_command(OUTPUT ${outputs}
        COMMAND python3 ${make_site} --site ${site} ${zip_args}
        DEPENDS ${program} ${web_dir}/make_site.py ${page_sources} ${web_icons}
        COMMENT "Making the site of ${program}"
        VERBATIM)
    add_custom_target(${program}_site ALL DEPENDS ${outputs})
endfunction()
lenscalc_site(lenscalc ${site} ZIP ${web_zip})
lenscalc_site(lenscalc_probed ${PROJECT_BINARY_DIR}/site-probed)
