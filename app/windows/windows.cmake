# ptquery.exe: a Windows program (no console), with the program's icon, its
# version information and its manifest as resources, and the folder of the
# zip: the program, the Qt DLLs and plugins it loads, Qt's Chinese words,
# and where Qt and its licences come from.
enable_language(RC)
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Test)
set_target_properties(ptquery PROPERTIES WIN32_EXECUTABLE ON)

# The icon, drawn at build time by the icon export built for this machine.
include(ExternalProject)
set(host_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/host-icon)
ExternalProject_Add(ptquery_host_icon_export
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/desktop/host_icon
    BINARY_DIR ${host_icon_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DPTQUERY_WERROR=${PTQUERY_WERROR}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${host_icon_dir}/ptquery_icon_export)
set(icon ${CMAKE_CURRENT_BINARY_DIR}/ptquery.ico)
add_custom_command(
    OUTPUT ${icon}
    COMMAND ${host_icon_dir}/ptquery_icon_export --ico ${icon}
    DEPENDS ptquery_host_icon_export ${host_icon_dir}/ptquery_icon_export
    COMMENT "Drawing the program's icon for Windows")

string(REPLACE "." "," PTQUERY_VERSION_COMMAS "${PROJECT_VERSION}.0")
set(PTQUERY_VERSION_QUAD "${PROJECT_VERSION}.0")
set(PTQUERY_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/ptquery.manifest)
set(PTQUERY_ICON ${icon})
configure_file(${CMAKE_CURRENT_LIST_DIR}/ptquery.manifest ${PTQUERY_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/ptquery.rc.in ${CMAKE_CURRENT_BINARY_DIR}/ptquery.rc @ONLY)
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/ptquery.rc APPEND PROPERTY OBJECT_DEPENDS
             ${PTQUERY_MANIFEST} ${icon})
target_sources(ptquery PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/ptquery.rc)

# The window's folder in the build: the program and what it loads at run
# time, laid out as in the zip, so that the tests run it as a technician
# does (Qt finds its plugins and translations beside the program). The Qt
# tests of the windows are built into it too. The DLLs are stripped of
# their symbols, as the program is.
set(runtime_files)
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "mingw-w64's ${dll} not found")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND runtime_files "${path}=${dll}")
endforeach()
foreach(target IN ITEMS Core Gui Widgets Test)
    list(APPEND runtime_files "$<TARGET_FILE:Qt6::${target}>=Qt6${target}.dll")
endforeach()
list(APPEND runtime_files
    "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>=platforms/qwindows.dll"
    "$<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>=platforms/qoffscreen.dll"
    "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>=styles/qwindowsvistastyle.dll")
find_file(PTQUERY_QT_ZH_CN qtbase_zh_CN.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(window_dir ${PTQUERY_WINDOW_DIR})
set_target_properties(ptquery PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${window_dir})
set(laid_out ${window_dir}/translations/qtbase_zh_CN.qm)
add_custom_command(OUTPUT ${window_dir}/translations/qtbase_zh_CN.qm
    COMMAND ${CMAKE_COMMAND} -E copy ${PTQUERY_QT_ZH_CN} ${window_dir}/translations/
    DEPENDS ${PTQUERY_QT_ZH_CN})
foreach(file IN LISTS runtime_files)
    string(REPLACE "=" ";" file "${file}")
    list(GET file 0 from)
    list(GET file 1 to)
    get_filename_component(folder ${window_dir}/${to} DIRECTORY)
    add_custom_command(OUTPUT ${window_dir}/${to}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${window_dir}/${to} ${from}
        DEPENDS ${from}
        VERBATIM)
    list(APPEND laid_out ${window_dir}/${to})
endforeach()
add_custom_target(ptquery_window_runtime ALL DEPENDS ${laid_out})
add_dependencies(ptquery ptquery_window_runtime)

# The zip's folder: the same, without what only the tests load (Qt Test,
# the offscreen platform).
install(TARGETS ptquery RUNTIME DESTINATION . COMPONENT window)
foreach(file IN ITEMS Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll
                      libwinpthread-1.dll libssp-0.dll platforms/qwindows.dll
                      styles/qwindowsvistastyle.dll translations/qtbase_zh_CN.qm)
    get_filename_component(folder ./${file} DIRECTORY)
    install(FILES ${window_dir}/${file} DESTINATION ${folder} COMPONENT window)
endforeach()
