# The engine, and the web page's module on it, as WebAssembly: Debian's
# clang 14 with wasi-libc and libc++ for wasm32. The result needs no
# JavaScript glue: the page, and node for the tests, give it its few imports.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# CMake knows no WASI platform of its own; ours says what a program is called.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)

# WebAssembly has no exceptions here, and a megabyte of stack is ample for
# the tests. Every module is optimised across its objects when linked (the
# page's module 154 KB rather than 165 KB), the objects and the archives
# holding bitcode (CMake takes clang's own llvm-ar for them).
set(CMAKE_C_FLAGS_INIT "-flto")
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -flto")
# Built for size: the module is most of what a phone downloads before its
# first answer (-Oz: 51 KB gzipped against 62 KB at -O3, a lookup 8.5 µs
# against 7 µs). No optimisation level changes a double: the differential
# test compares the answers with the native ones.
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG" CACHE STRING "Flags of a release build")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG" CACHE STRING "Flags of a release build")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-flto -Wl,-z,stack-size=1048576")
# clang then runs binaryen's wasm-opt on the linked module at the same level
# when it finds it, and silently does not when it does not (the page's
# module 213 KB rather than 165 KB): it must be there.
find_program(PTQUERY_WASM_OPT wasm-opt)
if(NOT PTQUERY_WASM_OPT)
    message(FATAL_ERROR "wasm-opt (Debian's binaryen) is missing: run ./bootstrap.sh")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The tests run under node's WASI, through a runner that fails when the
# module cannot start.
find_program(PTQUERY_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PTQUERY_NODE};--no-warnings;${CMAKE_CURRENT_LIST_DIR}/../web/tools/wasi_run.mjs)
