# --- The command line's zip (Windows) ---------------------------------------
# cpack on the Windows build: ptquery-cli-<version>-windows-x64.zip, one
# folder, ptquery-cli, with the program, a readme in Chinese and the licence
# in Chinese and English: unpacked into C:\ it is C:\ptquery-cli, as the
# readme's steps say. Its text files are for Notepad: UTF-8 with a
# byte-order mark, CRLF.
if(WIN32)
    set(doc_dir ${PROJECT_BINARY_DIR}/package-doc)
    set(folder ptquery-cli)
    install(TARGETS ptquery-cli RUNTIME DESTINATION ${folder})
    file(READ ${PROJECT_SOURCE_DIR}/desktop/debian/copyright.in PTQUERY_COPYRIGHT)
    string(CONFIGURE "${PTQUERY_COPYRIGHT}" PTQUERY_COPYRIGHT @ONLY)
    string(STRIP "${PTQUERY_COPYRIGHT}" PTQUERY_COPYRIGHT)
    string(ASCII 239 187 191 bom)
    foreach(file IN ITEMS readme license)
        string(TOUPPER ${file} name)
        file(READ ${PROJECT_SOURCE_DIR}/cli/windows/${file}.txt.in text)
        string(CONFIGURE "${text}" text @ONLY)
        file(CONFIGURE OUTPUT ${doc_dir}/${name}.txt CONTENT "${bom}${text}" @ONLY NEWLINE_STYLE CRLF)
        install(FILES ${doc_dir}/${name}.txt DESTINATION ${folder})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                     ${PROJECT_SOURCE_DIR}/cli/windows/${file}.txt.in)
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${PROJECT_SOURCE_DIR}/desktop/debian/copyright.in)

    set(CPACK_PACKAGE_NAME ptquery-cli)
    set(CPACK_PACKAGE_VENDOR "${PTQUERY_MAKER_NAME}")
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME "ptquery-cli-${PROJECT_VERSION}-windows-x64")
    # The folder is the installed one, named without the version.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
    include(CPack)
    return()
endif()
# --- end of the command line's zip ---------------------------------------------

# cpack -G DEB: a Debian package of both programs, their manual pages, the
# desktop file, metainfo and icons, with the copyright file and changelog a
# Debian package carries. The libraries they need come from the binaries
# (dpkg-shlibdeps); Qt's platform plugins, its Chinese translation and a
# Chinese font are not linked, so they are named.

# The package's documents, under /usr/share/doc/ptquery.
set(doc_dir ${PROJECT_BINARY_DIR}/package-doc)
configure_file(${PROJECT_SOURCE_DIR}/desktop/debian/copyright.in ${doc_dir}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/desktop/debian/changelog.in ${doc_dir}/changelog @ONLY)
add_custom_command(
    OUTPUT ${doc_dir}/changelog.gz
    COMMAND gzip -9 -n -c ${doc_dir}/changelog > ${doc_dir}/changelog.gz
    DEPENDS ${doc_dir}/changelog)
add_custom_target(ptquery_package_doc ALL DEPENDS ${doc_dir}/changelog.gz)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME ptquery)
set(CPACK_PACKAGE_VENDOR "${PTQUERY_MAKER_NAME}")
set(CPACK_PACKAGE_CONTACT "${PTQUERY_MAKER_MAIL}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PTQUERY_MAKER_NAME} <${PTQUERY_MAKER_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "refrigerant saturation pressure-temperature lookup")
# Wrapped to 72 columns: the list of names grows with the refrigerants.
set(_description "A window and a command line that look up the saturation temperature or \
pressure of refrigerants for refrigeration and air-conditioning work: \
${PTQUERY_TABLE_NAMES_EN} in a built-in table from -40 to 95 degrees Celsius, \
and ${PTQUERY_COMPUTED_NAMES_EN} from the saturation-pressure correlations of \
their reference equations of state. The command line also prints P-T charts \
and works out superheat and subcooling. Every word on screen is Simplified \
Chinese.")
string(REPLACE " " ";" _words "${_description}")
set(CPACK_PACKAGE_DESCRIPTION "")
set(_line "")
foreach(_word IN LISTS _words)
    string(LENGTH "${_line} ${_word}" _length)
    if(_line STREQUAL "")
        set(_line "${_word}")
    elseif(_length GREATER 72)
        string(APPEND CPACK_PACKAGE_DESCRIPTION "${_line}\n")
        set(_line "${_word}")
    else()
        string(APPEND _line " ${_word}")
    endif()
endforeach()
string(APPEND CPACK_PACKAGE_DESCRIPTION "${_line}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PTQUERY_MAKER_WEB}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ptquery_package_strip.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-arphic-gkai00mp | fonts-arphic-ukai, fonts-arphic-gbsn00lp | fonts-arphic-uming, xdg-utils")
include(CPack)
