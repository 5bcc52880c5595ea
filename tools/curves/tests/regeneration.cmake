# Regenerates into OUTPUT and compares with the committed ROWS and REPORT.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(
    COMMAND ${GENERATOR} ${LIST} ${OUTPUT}/refrigerant_rows.inc ${OUTPUT}/report.json
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "curves_generate failed (${status})")
endif()
foreach(pair IN ITEMS "${ROWS}|refrigerant_rows.inc" "${REPORT}|report.json")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 committed)
    list(GET pair 1 name)
    if(NOT EXISTS ${OUTPUT}/${name})
        message(FATAL_ERROR "curves_generate wrote no ${name}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${committed} ${OUTPUT}/${name}
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${committed} differs from what the tool makes now "
                            "(${OUTPUT}/${name}); run tools/curves/regenerate and commit")
    endif()
endforeach()
message(STATUS "refrigerant_rows.inc and report.json regenerate byte for byte")
