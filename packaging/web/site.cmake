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

# The notices: the program's terms and those of everything compiled into it.
set(notices ${PROJECT_BINARY_DIR}/notices)
lenscalc_common_notices(${notices})
configure_file(/usr/share/doc/emscripten/copyright ${notices}/Emscripten-runtime.txt COPYONLY)
configure_file(/usr/share/doc/libfast-float-dev/copyright ${notices}/fast_float.txt COPYONLY)

file(GLOB page_sources ${web_dir}/site/*)
add_custom_command(OUTPUT ${web_zip} ${site}/index.html
    COMMAND python3 ${web_dir}/make_site.py
        --program $<TARGET_FILE_DIR:lenscalc> --pages ${web_dir}/site --icons ${icon_dir}
        --notices ${notices} --notices ${QT6_INSTALL_PREFIX}/notices
        --title ${LENSCALC_TITLE} --version ${PROJECT_VERSION} --date ${LENSCALC_RELEASE_DATE}
        --site ${site} --zip ${web_zip}
    DEPENDS lenscalc ${web_dir}/make_site.py ${page_sources} ${web_icons}
    COMMENT "Making the site and ${LENSCALC_PACKAGE_NAME}.zip"
    VERBATIM)
add_custom_target(lenscalc_site ALL DEPENDS ${web_zip})
