include_guard(GLOBAL)

# The compile policy of the project's own targets. It is PRIVATE to each, so a
# program that links one of them keeps its own settings:
# - exact floating point: results are compared to the last digit, and a fused
#   multiply-add would change them;
# - warnings, and errors too when PTQUERY_WERROR is on;
# - QT: Qt strings are never made from or turned into 8-bit text implicitly,
#   since every text of the windows is UTF-8.
function(ptquery_apply_policy target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "")
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE
            -ffp-contract=off -Wall -Wextra -Wpedantic
            $<$<BOOL:${PTQUERY_WERROR}>:-Werror>)
    endif()
    if(arg_QT)
        target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
    endif()
endfunction()
