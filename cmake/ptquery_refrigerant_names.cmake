# The refrigerants' names, read from their list (data/refrigerants.json, one
# entry a refrigerant, in the order offered) when the build is configured,
# for the prose that names them: the manual pages, the desktop file, the
# metainfo and the package's description. Sets
#   PTQUERY_TABLE_NAMES     the built-in table's, in the order offered
#   PTQUERY_COMPUTED_NAMES  those computed from correlations, likewise
# and, joined for each kind of text, PTQUERY_*_NAMES_ZH (with 、),
# PTQUERY_*_NAMES_ROFF (、 with roff's break point), PTQUERY_*_NAMES_EN
# ("A, B and C") and PTQUERY_NAMES_KEYWORDS (all of them, each with a ;).
set(_list_file ${CMAKE_CURRENT_LIST_DIR}/../data/refrigerants.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_list_file})
file(READ ${_list_file} _list)
string(JSON _count LENGTH "${_list}" refrigerants)
set(PTQUERY_TABLE_NAMES)
set(PTQUERY_COMPUTED_NAMES)
math(EXPR _last "${_count} - 1")
foreach(_i RANGE ${_last})
    string(JSON _name GET "${_list}" refrigerants ${_i} name)
    string(JSON _curves GET "${_list}" refrigerants ${_i} curves)
    if(_curves STREQUAL "table")
        list(APPEND PTQUERY_TABLE_NAMES "${_name}")
    else()
        list(APPEND PTQUERY_COMPUTED_NAMES "${_name}")
    endif()
endforeach()
if(NOT PTQUERY_TABLE_NAMES OR NOT PTQUERY_COMPUTED_NAMES)
    message(FATAL_ERROR "no refrigerant names found in ${_list_file}")
endif()

foreach(_kind IN ITEMS TABLE COMPUTED)
    list(JOIN PTQUERY_${_kind}_NAMES "、" PTQUERY_${_kind}_NAMES_ZH)
    list(JOIN PTQUERY_${_kind}_NAMES "、\\:" PTQUERY_${_kind}_NAMES_ROFF)
    set(_names ${PTQUERY_${_kind}_NAMES})
    list(POP_BACK _names _last)
    list(JOIN _names ", " _first)
    set(PTQUERY_${_kind}_NAMES_EN "${_first} and ${_last}")
endforeach()
list(JOIN PTQUERY_TABLE_NAMES ";" _table_keywords)
list(JOIN PTQUERY_COMPUTED_NAMES ";" _computed_keywords)
set(PTQUERY_NAMES_KEYWORDS "${_table_keywords};${_computed_keywords};")
