include_guard(GLOBAL)

# The compile policy of the project's own targets. It is PRIVATE to each, so a
# program that links one of them keeps its own settings:
# - exact floating point: results are compared to the last digit, and a fused
#   multiply-add would change them;
# - warnings, and errors too when PTQUERY_WERROR is on;
# - the usual hardening: stack protector (but in WebAssembly), fortified C
#   library calls (where the code is optimised, which they need);
# - QT: Qt strings are never made from or turned into 8-bit text implicitly,
#   since every text of the windows is UTF-8;
# - PROGRAM: a position-independent executable, linked with full RELRO
#   where the format has it (ELF).
function(ptquery_apply_policy target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT;PROGRAM" "" "")
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE
            -ffp-contract=off -Wall -Wextra -Wpedantic
            $<$<BOOL:${PTQUERY_WERROR}>:-Werror>
            $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
        # WebAssembly keeps return addresses outside the memory a buffer can
        # overrun, and its C library has no stack protector.
        if(NOT WASI)
            target_compile_options(${target} PRIVATE -fstack-protector-strong)
        endif()
    endif()
    if(arg_QT)
        target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
    endif()
    if(MINGW)
        # mingw-w64's stack protector and fortified calls live in libssp,
        # which the flag brings in when linking.
        target_link_options(${target} PRIVATE -fstack-protector-strong)
        # A Windows program is one self-contained .exe, the C++ and thread
        # runtimes linked in; but one that uses Qt shares them with Qt's
        # DLLs, from the DLLs beside it, so that both run on one runtime.
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE" AND NOT arg_QT)
            target_link_options(${target} PRIVATE -static)
        endif()
    endif()
    if(arg_PROGRAM AND NOT WASI)
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
        # RELRO is ELF's; a Windows executable or a WebAssembly module has
        # no such thing.
        if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32 AND NOT WASI)
            target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
        endif()
    endif()
endfunction()
