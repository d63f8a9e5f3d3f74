# Tests of the Windows build that need more than a test program: the real
# windows platform (Wine's windows in a virtual X display), the zip and the
# installer. Included from tests/ when building for Windows.
find_program(XVFB Xvfb REQUIRED) # for tests/with_display.sh
set(display ${PROJECT_SOURCE_DIR}/tests/with_display.sh)
set(wine ${CMAKE_CROSSCOMPILING_EMULATOR})

# These run on the platform the program chooses for itself under Wine (the
# windows platform, with the font engine it sets), as a user's copy does.

# Every window, walked as a user walks it, saved as PNG in screenshots/.
add_test(NAME tst_screenshots_windows
    COMMAND ${display} ${wine} $<TARGET_FILE:tst_screenshots>)
set_tests_properties(tst_screenshots_windows PROPERTIES TIMEOUT 300 RUN_SERIAL ON
    LABELS windows-platform
    ENVIRONMENT "LENSCALC_SCREENSHOT_SUFFIX=-windows")

# At each display scaling Windows offers (LogPixels, 100 % to 200 %): the
# captions fit, the wrapped texts break as the layouts were drawn, the enabled
# captions are dark and the blue texts pure blue, the frames' captions break
# their top lines where they stand, and a result drawn cut shows its tooltip,
# exactly as on Linux.
foreach(dpi 96 120 144 168 192)
    add_test(NAME tst_looks_windows_dpi_${dpi}
        COMMAND ${display} ${CMAKE_CURRENT_LIST_DIR}/with_dpi.sh ${PROJECT_BINARY_DIR} ${dpi}
            ${wine} $<TARGET_FILE:tst_looks> drawsInItsOwnFont everyTextFitsItsControl
            wrappedTextsBreakAsLaidOut enabledCaptionsAreDarkerThanDisabled blueTextsArePureBlue
            frameCaptionsInterruptTheTopLine toolTipShowsExactlyTheTextsDrawnCut)
    set_tests_properties(tst_looks_windows_dpi_${dpi} PROPERTIES TIMEOUT 300 RUN_SERIAL ON
        LABELS windows-platform)
endforeach()

# Where the calculation windows open, with Windows' own title bars.
add_test(NAME tst_forma1_windows
    COMMAND ${display} ${wine} $<TARGET_FILE:tst_forma1> windowsOpenBesideTheMainWindow)
set_tests_properties(tst_forma1_windows PROPERTIES TIMEOUT 300 RUN_SERIAL ON
    LABELS windows-platform)

# Wine keeps the user's locale in the prefix's registry, shared by every
# program running in it: the tests that choose a locale run alone.
set_tests_properties(tst_system_locale_ru_RU tst_system_locale_en_US PROPERTIES RUN_SERIAL ON)

# The Russian locale with real windows: decimal commas.
add_test(NAME tst_system_locale_ru_RU_windows
    COMMAND ${display} ${wine} $<TARGET_FILE:tst_system_locale>)
set_tests_properties(tst_system_locale_ru_RU_windows PROPERTIES TIMEOUT 300 RUN_SERIAL ON
    LABELS windows-platform
    ENVIRONMENT "LC_ALL=ru_RU.UTF-8;LANG=ru_RU.UTF-8;LENSCALC_EXPECTED_POINT=,")

# The packages as a user gets them (cpack makes them before the tests run).
add_test(NAME zip COMMAND ${display} ${CMAKE_CURRENT_LIST_DIR}/check_zip.sh
    ${PROJECT_BINARY_DIR} "${LENSCALC_TITLE}" ${LENSCALC_PACKAGE_NAME})
# The wizard is walked with xdotool, the shortcuts read with lnkinfo, the
# folder box read through the clipboard with xclip.
lenscalc_tool_test(NAME installer LABEL "package;windows-platform" TIMEOUT 600
    NEEDS xdotool=xdotool lnkinfo=liblnk-utils xclip=xclip
    COMMAND ${display} ${CMAKE_CURRENT_LIST_DIR}/check_installer.sh
        ${PROJECT_BINARY_DIR} "${LENSCALC_TITLE}" ${PROJECT_VERSION} ${LENSCALC_PREVIOUS_VERSION}
        ${LENSCALC_PACKAGE_NAME})
set_tests_properties(zip PROPERTIES TIMEOUT 600 LABELS "package;windows-platform")
set_tests_properties(installer PROPERTIES ENVIRONMENT
    "LENSCALC_UNINSTALLER=${LENSCALC_UNINSTALLER};LENSCALC_UNINSTALL_ENTRY=${LENSCALC_UNINSTALL_ENTRY}")
set_tests_properties(zip installer PROPERTIES RUN_SERIAL ON)

# Both packages, built again from a copy of the source elsewhere, checked out
# at another time: the same bytes.
add_test(NAME packages_reproducible COMMAND ${CMAKE_CURRENT_LIST_DIR}/reproducible.sh
    ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR} ${LENSCALC_PACKAGE_NAME} ${LENSCALC_QT})
set_tests_properties(packages_reproducible PROPERTIES TIMEOUT 1200 LABELS package RUN_SERIAL ON)
