# The numeric tests run unchanged under Node, started by run_test.cjs as a
# module, and hand their exit status back to it. Qt's Core calls into embind;
# Qt links it, and makes a module, only of the programs it finalizes itself
# (qt_add_executable).
foreach(test tst_lens_formulas tst_conversions)
    target_link_options(${test} PRIVATE -sEXIT_RUNTIME=1 -sMODULARIZE=1)
    target_link_libraries(${test} PRIVATE embind)
    set_target_properties(${test} PROPERTIES CROSSCOMPILING_EMULATOR
        "${CMAKE_CROSSCOMPILING_EMULATOR};${CMAKE_CURRENT_LIST_DIR}/run_test.cjs")
endforeach()

# The program as its users meet it: the served page in Chromium, driven by
# puppeteer-core, which scripts/web.sh installs from the npm registry. The
# shipped site is driven as a user and a screen reader meet it; the test
# build of the program, with a probe that tells where its controls are drawn
# (probe.cpp), has a site of its own (packaging/web/site.cmake) for the rest.
qt_add_executable(lenscalc_probed ${PROJECT_SOURCE_DIR}/app/main.cpp ${CMAKE_CURRENT_LIST_DIR}/probe.cpp)
lenscalc_warnings(lenscalc_probed)
target_link_libraries(lenscalc_probed PRIVATE lenscalc_selection)
lenscalc_site(lenscalc_probed ${PROJECT_BINARY_DIR}/site-probed)
set(LENSCALC_PUPPETEER ${PROJECT_BINARY_DIR}/node_modules/puppeteer-core
    CACHE PATH "puppeteer-core for the browser tests")
lenscalc_build_fact(LENSCALC_PUPPETEER ${LENSCALC_PUPPETEER}) # for bench/web.sh
foreach(test IN ITEMS audit browser focus keyboards phone placement shipped update)
    set(site ${PROJECT_BINARY_DIR}/site)
    if(test MATCHES "^(browser|keyboards|phone|placement)$")
        set(site ${PROJECT_BINARY_DIR}/site-probed)
    endif()
    # The audit's axe-core and Lighthouse come from the npm registry with puppeteer-core.
    set(tools /usr/bin/chromium=chromium ${LENSCALC_PUPPETEER}/package.json=scripts/web.sh)
    if(test STREQUAL "audit")
        list(APPEND tools ${LENSCALC_PUPPETEER}/../axe-core/axe.min.js=scripts/web.sh
            ${LENSCALC_PUPPETEER}/../lighthouse/core/index.js=scripts/web.sh)
    endif()
    lenscalc_tool_test(NAME ${test} LABEL web TIMEOUT 300
        NEEDS ${tools}
        COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${CMAKE_CURRENT_LIST_DIR}/${test}.cjs
            ${site} ${PROJECT_BINARY_DIR}/screenshots ${site}.made-by)
    set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "LENSCALC_PUPPETEER=${LENSCALC_PUPPETEER};LENSCALC_TITLE=${LENSCALC_TITLE};LENSCALC_QT_PAGE_NAMES=${PROJECT_BINARY_DIR}/qt-page-names.json")
endforeach()

# The page's own scripts, as the site holds them, by eslint's recommended
# rules and a few more (eslintrc.json); not require-atomic-updates, which
# takes any assignment after an await for a race (later eslints dropped it
# from the recommended rules).
# eslint takes files below the folder it runs in.
lenscalc_tool_test(NAME page_scripts LABEL web NEEDS eslint=eslint
    COMMAND eslint --no-eslintrc -c ${CMAKE_CURRENT_LIST_DIR}/eslintrc.json
        "loader.*.js" "accessibility.*.js" sw.js)
set_tests_properties(page_scripts PROPERTIES WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/site)

# The site's zip, built again from a copy of the source elsewhere, checked
# out at another time: the same bytes.
lenscalc_tool_test(NAME site_reproducible LABEL web TIMEOUT 900
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/reproducible.sh ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}
        ${LENSCALC_PACKAGE_NAME} ${QT6_INSTALL_PREFIX})
set_tests_properties(site_reproducible PROPERTIES RUN_SERIAL ON)
