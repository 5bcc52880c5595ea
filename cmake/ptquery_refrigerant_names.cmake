# The refrigerants' names, read from their table (refrigerants.h) when the
# build is configured, for the prose that names them: the manual pages, the
# desktop file, the metainfo and the package's description. Sets
#   PTQUERY_TABLE_NAMES     the built-in table's, in the order offered
#   PTQUERY_COMPUTED_NAMES  those computed from correlations, likewise
# and, joined for each kind of text, PTQUERY_*_NAMES_ZH (with 、),
# PTQUERY_*_NAMES_ROFF (、 with roff's break point), PTQUERY_*_NAMES_EN
# ("A, B and C") and PTQUERY_NAMES_KEYWORDS (all of them, each with a ;).
set(_table_header ${CMAKE_CURRENT_LIST_DIR}/../engine/include/ptquery/refrigerants.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_table_header})
file(READ ${_table_header} _table)
string(REGEX MATCHALL "(fromTable|pureFluid|blend|computedBlend)\\(\"[^\"]+\"" _rows "${_table}")
set(PTQUERY_TABLE_NAMES)
set(PTQUERY_COMPUTED_NAMES)
foreach(_row IN LISTS _rows)
    string(REGEX REPLACE "^([a-zA-Z]+)\\(\"([^\"]+)\"$" "\\1;\\2" _parts "${_row}")
    list(GET _parts 0 _kind)
    list(GET _parts 1 _name)
    if(_kind STREQUAL "fromTable")
        list(APPEND PTQUERY_TABLE_NAMES "${_name}")
    else()
        list(APPEND PTQUERY_COMPUTED_NAMES "${_name}")
    endif()
endforeach()
if(NOT PTQUERY_TABLE_NAMES OR NOT PTQUERY_COMPUTED_NAMES)
    message(FATAL_ERROR "no refrigerant names found in ${_table_header}")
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
