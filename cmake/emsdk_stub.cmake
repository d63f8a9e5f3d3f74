# Qt for WebAssembly finds Emscripten, and asks its version, through an SDK
# folder (the EMSDK variable); Debian's Emscripten has none. This makes one in
# EMSDK_STUB that points at Debian's emcc: run as a script by scripts/web.sh
# (cmake -DEMSDK_STUB=DIR -P cmake/emsdk_stub.cmake) for Qt's own build, and
# included by platform/web/build.cmake when a configure (an IDE's) comes without one.
file(WRITE ${EMSDK_STUB}/.emscripten "EMSCRIPTEN_ROOT = '/upstream/emscripten'\n")
file(MAKE_DIRECTORY ${EMSDK_STUB}/upstream/emscripten)
foreach(tool emcc em++ emar emranlib)
    file(CREATE_LINK /usr/bin/${tool} ${EMSDK_STUB}/upstream/emscripten/${tool} SYMBOLIC)
endforeach()
