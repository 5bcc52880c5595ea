# The window's zip on Windows, ptquery-<version>-windows-x64.zip, beside
# ptquery-cli's: one folder of that name with the program and what it loads
# (the install component "window", laid out by app/windows/windows.cmake), a
# readme in Chinese, the licence, and the licences of Qt and of the C++
# runtime with where their source is from. Its own CPack configuration
# (CPackWindowConfig.cmake), so that ptquery-cli's zip, made by
# CPackConfig.cmake, keeps the files installed without a component alone.
set(window_doc_dir ${PROJECT_BINARY_DIR}/package-window)

# Its text files are for Notepad: UTF-8 with a byte-order mark, CRLF. The
# readme carries the README's accuracy section, in Chinese, as it stands.
include(${CMAKE_CURRENT_LIST_DIR}/ptquery_readme_section.cmake)
ptquery_readme_section("数据的可信程度" "--------------" PTQUERY_ACCURACY)
file(READ ${PTQUERY_WINDOWS_QT}/share/ptquery/qtbase-version PTQUERY_QTBASE_VERSION)
string(STRIP "${PTQUERY_QTBASE_VERSION}" PTQUERY_QTBASE_VERSION)
string(ASCII 239 187 191 bom)
foreach(pair IN ITEMS "README.txt=app/windows/readme.txt.in"
                      "LICENSE.txt=desktop/debian/copyright.in"
                      "licenses/README.txt=app/windows/licenses.txt.in")
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 template)
    file(READ ${PROJECT_SOURCE_DIR}/${template} text)
    string(CONFIGURE "${text}" text @ONLY)
    file(CONFIGURE OUTPUT ${window_doc_dir}/${name} CONTENT "${bom}${text}" @ONLY NEWLINE_STYLE CRLF)
    get_filename_component(destination ${name} DIRECTORY)
    install(FILES ${window_doc_dir}/${name} DESTINATION "./${destination}" COMPONENT window)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${template})
endforeach()

# Qt's licences and Debian's record of its source and of the libraries Qt
# bundles; the C++ runtime's (GCC's runtime library exception) and the
# thread library's (mingw-w64's), as Debian ships them with the DLLs.
install(FILES ${PTQUERY_WINDOWS_QT}/share/ptquery/qtbase-copyright
        DESTINATION licenses/qt RENAME copyright COMPONENT window)
install(DIRECTORY ${PTQUERY_WINDOWS_QT}/share/ptquery/qtbase-licenses/
        DESTINATION licenses/qt/LICENSES COMPONENT window)
install(FILES /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright
        DESTINATION licenses/gcc-runtime COMPONENT window)
install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright
        DESTINATION licenses/mingw-w64 COMPONENT window)

# ptquery-cli's zip (cmake/ptquery_package.cmake) holds the unnamed component.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")

set(PTQUERY_WINDOW_ZIP_NAME "ptquery-${PROJECT_VERSION}-windows-x64")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CPackWindowConfig.cmake CONTENT [[
# The window's zip: cpack --config CPackWindowConfig.cmake
set(CPACK_GENERATOR "ZIP")
set(CPACK_CMAKE_GENERATOR "@CMAKE_GENERATOR@")
set(CPACK_INSTALL_CMAKE_PROJECTS "@PROJECT_BINARY_DIR@;@PROJECT_NAME@;window;/")
set(CPACK_PACKAGE_NAME "ptquery")
set(CPACK_PACKAGE_VENDOR "@PTQUERY_MAKER_NAME@")
set(CPACK_PACKAGE_VERSION "@PROJECT_VERSION@")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "@PROJECT_DESCRIPTION@")
set(CPACK_PACKAGE_DESCRIPTION "@PROJECT_DESCRIPTION@")
set(CPACK_PACKAGE_FILE_NAME "@PTQUERY_WINDOW_ZIP_NAME@")
set(CPACK_PACKAGE_DIRECTORY "@PROJECT_BINARY_DIR@")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
]] @ONLY)
