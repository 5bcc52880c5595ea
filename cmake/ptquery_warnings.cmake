include_guard(GLOBAL)

# Warnings for the project's own targets; errors too when PTQUERY_WERROR is on.
function(ptquery_set_warnings target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<BOOL:${PTQUERY_WERROR}>:-Werror>)
    endif()
endfunction()
