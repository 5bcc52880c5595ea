# Cross-building the engine, ptquery-cli and the window (and Qt itself, by
# tools/windows_qt.sh) for 64-bit Windows with Debian's mingw-w64 (the POSIX
# thread model, for std::thread and friends), run and tested under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Stripped programs. Which link the C++ and thread runtimes in (all but the
# window's) is the compile policy's (cmake/ptquery_policy.cmake).
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# ---- The window: Qt 6 for Windows, as tools/windows_qt.sh builds it into the
# cache (./bootstrap.sh windows does), with Debian's Qt host tools (moc, rcc,
# uic) of the same version.
if(DEFINED ENV{PTQUERY_CACHE})
    set(_ptquery_cache "$ENV{PTQUERY_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(_ptquery_cache "$ENV{XDG_CACHE_HOME}/ptquery")
else()
    set(_ptquery_cache "$ENV{HOME}/.cache/ptquery")
endif()
set(PTQUERY_WINDOWS_QT "${_ptquery_cache}/qt-windows" CACHE PATH "Qt 6 built for Windows")
list(APPEND CMAKE_FIND_ROOT_PATH ${PTQUERY_WINDOWS_QT})
set(QT_HOST_PATH /usr)
file(GLOB _ptquery_host_info /usr/lib/*/cmake/Qt6HostInfo)
if(_ptquery_host_info)
    list(GET _ptquery_host_info 0 _ptquery_host_info)
    get_filename_component(QT_HOST_PATH_CMAKE_DIR ${_ptquery_host_info} DIRECTORY)
endif()
# ---- end of the window

# wine runs the tests, with the environment cmake/wine.sh sets.
find_program(PTQUERY_WINE NAMES wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine.sh)
