# The numeric tests run unchanged under Node, started by run_test.cjs, and
# hand their exit status back to it.
foreach(test tst_lens_formulas tst_conversions)
    target_link_options(${test} PRIVATE -sEXIT_RUNTIME=1)
    target_compile_options(${test} PRIVATE -include ${CMAKE_CURRENT_LIST_DIR}/bit_cast.h)
    set_target_properties(${test} PROPERTIES CROSSCOMPILING_EMULATOR
        "${CMAKE_CROSSCOMPILING_EMULATOR};${CMAKE_CURRENT_LIST_DIR}/run_test.cjs")
endforeach()
