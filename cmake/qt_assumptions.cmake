# What the build and the page take of Qt beyond its documented interfaces,
# all in this one file. Each is checked when the build is configured (the
# page's names in the browser tests, tests/web/browser.cjs), so that a Qt
# that changes one stops the build with its name, and this file is where the
# new name goes.
#
# Seen in Qt 6.8.2 as Debian 13's source package qt6-base builds it (the web
# and Windows builds, scripts/qt_source.sh); the Linux build takes nothing
# of Qt's internals (Debian 12's Qt 6.4, Debian 13's 6.8).

# --- The cross builds' host Qt ---
#
# The presets name no host Qt: a cross-built Qt 6.8 remembers the host Qt it
# was built against (QT_HOST_PATH and QT_HOST_PATH_CMAKE_DIR, in its
# Qt6Dependencies.cmake), which scripts/qt_source.sh takes from Debian's
# qt6-base-dev. A Qt that no longer did would stop the configure itself,
# asking for QT_HOST_PATH_CMAKE_DIR.

# --- The web build's download (platform/web/build.cmake) ---
#
# Resources that a static Qt links into every program and the page never
# shows, as MODULE/RESOURCE: Qt 6.8 gives each resource of a static module
# an imported object library Qt6::MODULE_resources_N (N = 1, 2, ...), whose
# one object, .qt/rcc/qrc_RESOURCE_init.cpp.o, registers the resource and
# pulls its data out of the module's library. Every one must be found: a Qt
# that renamed one of them would ship it again without a word.
set(LENSCALC_QT_UNSHOWN_RESOURCES
    QWasmIntegrationPlugin/wasmfonts # the wasm platform's fallback fonts
    Widgets/qstyle Widgets/qstyle1   # the styles' images
    Widgets/qmessagebox              # the message boxes' icons
)
# Of those, the ones that Qt Widgets also registers itself at start-up
# (Q_INIT_RESOURCE in QApplication and QMessageBox), by calling the private
# function qInitResources_RESOURCE that libQt6Widgets.a defines beside the
# data: the program defines each as a function that does nothing
# (qt_resources.cpp, made from this list), so that the linker takes none of
# the data from the library.
set(LENSCALC_QT_SELF_REGISTERED_RESOURCES qstyle qmessagebox)

# --- The page (platform/web/accessibility.js, platform/web/loader.js) ---
#
# The elements of Qt's wasm platform that the page's scripts reach into, as
# CSS selectors: Qt puts its screen's element '#qt-shadow-container' in the
# page's element it is given, and the rest in that element's shadow root.
# The browser tests look for each on the live page (qt-page-names.json in the
# build folder).
set(LENSCALC_QT_PAGE_CONTAINER "#qt-shadow-container") # used by accessibility.js and loader.js
set(LENSCALC_QT_PAGE_ELEMENTS
    .qt-window          # a window; used by accessibility.js and loader.js
    ".qt-window canvas" # what Qt draws a window on; used by accessibility.js
    .qt-window-content  # the window's drawing; used by loader.js
    .title-bar          # used by accessibility.js and loader.js
    ".title-bar .window-name" # the title's text; used by loader.js
    ".title-bar .image-button" # its buttons; used by loader.js
    .qt-screen          # used by loader.js
    .hidden-visually-read-by-screen-reader # Qt's offer of its own reader's copy; used by loader.js
)
# Also used by loader.js (its block at the top, qtPlatform): Qt's class
# "inactive" on a window without the focus (.qt-window.inactive), and the
# program's factory, window.PROGRAM_entry, that Qt's build names after the
# program and qtLoad() is handed; Qt's typing element, the one <input> child
# of the page's body (also accessibility.js).
# Used by platform/icons.cpp and the browser test: Qt's title bar draws a
# window's icon at 10 CSS pixels (the icons are made at 10, 20 and 30 pixels
# for pixel ratios 1 to 3, cmake/shipping.cmake), as an <img> in
# '.title-bar .image-button'.
# Used by accessibility.js: in Chromium Qt listens for pastes on the document
# and refuses them all while no box has the focus (the audit test's
# paste-preventing-inputs finds it again where it comes back).

# lenscalc_take_out_qt_resources(OUT): empties the object libraries of
# LENSCALC_QT_UNSHOWN_RESOURCES, stopping at the first one this Qt does not
# have; OUT is the objects they held (for a program that keeps them).
function(lenscalc_take_out_qt_resources out)
    get_target_property(configs Qt6::Core IMPORTED_CONFIGURATIONS)
    list(GET configs 0 config)
    set(taken "")
    foreach(entry IN LISTS LENSCALC_QT_UNSHOWN_RESOURCES)
        string(REPLACE "/" ";" parts ${entry})
        list(GET parts 0 module)
        list(GET parts 1 resource)
        set(found "")
        set(n 1)
        while(TARGET Qt6::${module}_resources_${n})
            set(target Qt6::${module}_resources_${n})
            get_target_property(objects ${target} IMPORTED_OBJECTS_${config})
            if(objects MATCHES "/qrc_${resource}_init\\.cpp\\.o$")
                set(found ${target})
                list(APPEND taken ${objects})
                set_target_properties(${target} PROPERTIES IMPORTED_OBJECTS "")
                foreach(each IN LISTS configs)
                    set_target_properties(${target} PROPERTIES IMPORTED_OBJECTS_${each} "")
                endforeach()
                break()
            endif()
            math(EXPR n "${n} + 1")
        endwhile()
        if(NOT found)
            message(FATAL_ERROR "Qt's resource ${resource} is not where Qt 6.8.2 had it "
                "(qrc_${resource}_init.cpp.o in one of the targets Qt6::${module}_resources_N): "
                "this Qt names it otherwise, and cmake/qt_assumptions.cmake must learn the name")
        endif()
    endforeach()
    set(${out} ${taken} PARENT_SCOPE)
endfunction()

# lenscalc_qt_resource_stubs(CPP): checks that libQt6Widgets.a defines
# qInitResources_RESOURCE for each of LENSCALC_QT_SELF_REGISTERED_RESOURCES,
# and writes CPP, which defines each as a function that does nothing.
function(lenscalc_qt_resource_stubs cpp)
    get_target_property(configs Qt6::Widgets IMPORTED_CONFIGURATIONS)
    list(GET configs 0 config)
    get_target_property(library Qt6::Widgets IMPORTED_LOCATION_${config})
    execute_process(COMMAND ${CMAKE_NM} --defined-only --extern-only --demangle ${library}
        OUTPUT_VARIABLE symbols ERROR_VARIABLE nm_notes COMMAND_ERROR_IS_FATAL ANY)
    string(CONCAT code "// Made by cmake/qt_assumptions.cmake: Qt Widgets registers these resources\n"
        "// itself, and the program leaves their data out of its download.\n")
    foreach(resource IN LISTS LENSCALC_QT_SELF_REGISTERED_RESOURCES)
        set(function qInitResources_${resource})
        if(NOT symbols MATCHES " [TW] ${function}\\(\\)\n")
            message(FATAL_ERROR "${library} has no ${function}, which Qt 6.8.2 defined "
                "beside the resource's data: this Qt registers its resource ${resource} otherwise, "
                "and cmake/qt_assumptions.cmake must learn how")
        endif()
        string(APPEND code "int ${function}();\nint ${function}() {\n    return 1;\n}\n")
    endforeach()
    file(CONFIGURE OUTPUT ${cpp} CONTENT "${code}")
endfunction()

# lenscalc_qt_page_names(JSON): the page's names above, for the browser tests.
function(lenscalc_qt_page_names json)
    set(elements "")
    foreach(selector IN LISTS LENSCALC_QT_PAGE_ELEMENTS)
        list(APPEND elements "\"${selector}\"")
    endforeach()
    list(JOIN elements ", " elements)
    file(CONFIGURE OUTPUT ${json} CONTENT
        "{\"container\": \"${LENSCALC_QT_PAGE_CONTAINER}\", \"elements\": [${elements}]}\n")
endfunction()

