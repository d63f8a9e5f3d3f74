# The least Qt Widgets program on the same page, with the same loader and
# worker, for bench/web_startup.cjs to measure the calculator against.
set(baseline_site ${CMAKE_CURRENT_BINARY_DIR}/site-baseline)
# It keeps the resources Qt links in, which the program leaves out
# (web.cmake): it draws its texts in the fonts Qt's wasm platform brings.
target_sources(lenscalc_baseline PRIVATE ${LENSCALC_QT_UNSHOWN_RESOURCES})
file(GLOB page_sources ${PROJECT_SOURCE_DIR}/packaging/web/site/* ${PROJECT_SOURCE_DIR}/platform/web/*.js)
add_custom_command(OUTPUT ${baseline_site}/index.html
    COMMAND python3 ${PROJECT_SOURCE_DIR}/packaging/web/make_site.py
        --program $<TARGET_FILE_DIR:lenscalc_baseline> --name lenscalc_baseline
        --pages ${PROJECT_SOURCE_DIR}/packaging/web/site
        --scripts ${PROJECT_SOURCE_DIR}/platform/web --icons ${PROJECT_BINARY_DIR}/web-icons
        --title ${LENSCALC_TITLE} --version ${PROJECT_VERSION} --date ${LENSCALC_RELEASE_DATE}
        --site ${baseline_site}
    DEPENDS lenscalc_baseline ${PROJECT_SOURCE_DIR}/packaging/web/make_site.py ${page_sources}
    COMMENT "Making the baseline's site"
    VERBATIM)
add_custom_target(lenscalc_baseline_site ALL DEPENDS ${baseline_site}/index.html)
add_dependencies(lenscalc_baseline_site lenscalc_site) # the icons
