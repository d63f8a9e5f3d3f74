# Run by cpack for the zip and the installer once it has staged the files,
# before it packs them, so that two builds of one source give the same bytes
# whoever makes them, wherever and whenever.
set(staging "${CPACK_TEMPORARY_DIRECTORY}") # the installer's INST_DIR
# Each file takes the project's time, which the zip keeps for it.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${staging}/*")
execute_process(COMMAND touch -h -d "@${CPACK_LENSCALC_SOURCE_DATE_EPOCH}" "${staging}" ${staged}
    COMMAND_ERROR_IS_FATAL ANY)
# The installer takes the files one by one in a sorted order: makensis's own
# "File /r" takes them in the order the folder lists them, which differs
# between file systems.
if(CPACK_GENERATOR STREQUAL "NSIS")
    file(GLOB_RECURSE files RELATIVE "${staging}" "${staging}/*")
    list(SORT files)
    set(install "")
    set(folder "")
    foreach(file IN LISTS files)
        get_filename_component(in "${file}" DIRECTORY)
        if(NOT in STREQUAL folder OR install STREQUAL "")
            string(REPLACE "/" "\\" out "$INSTDIR/${in}")
            string(REGEX REPLACE "\\\\$" "" out "${out}")
            string(APPEND install "    SetOutPath \"${out}\"\n")
            set(folder "${in}")
        endif()
        string(REPLACE "/" "\\" name "${file}")
        string(APPEND install "    File \"\${INST_DIR}\\${name}\"\n")
    endforeach()
    # The shortcuts after it start the program in its folder.
    string(APPEND install "    SetOutPath \"$INSTDIR\"\n")
    set(CPACK_NSIS_FULL_INSTALL "${install}")
endif()
