# Fails, saying why, when a file of the native build is missing.
# Usage: cmake -DFILES=a|b -P native_build.cmake
string(REPLACE "|" ";" files "${FILES}")
foreach(file IN LISTS files)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file} is missing. The web page's tests compare the page with the "
                            "native build: run\n  cmake --workflow --preset default\nfirst.")
    endif()
endforeach()
message(STATUS "the native build is there")
