# The least Qt Widgets program on the same page, with the same loader and
# worker, for bench/web_startup.cjs to measure the calculator against.
# It keeps the resources Qt links in, which the program leaves out
# (platform/web/build.cmake): it draws its texts in the fonts Qt's wasm
# platform brings.
target_sources(lenscalc_baseline PRIVATE ${LENSCALC_QT_UNSHOWN_RESOURCE_OBJECTS})
lenscalc_site(lenscalc_baseline ${CMAKE_CURRENT_BINARY_DIR}/site-baseline)
add_dependencies(lenscalc_baseline_site lenscalc_site) # the icons
