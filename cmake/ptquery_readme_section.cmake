include_guard(GLOBAL)

# Sets `out` to the README's section headed "### <heading>", up to the next
# section of the level above, as plain text: the heading over `rule` (as
# wide as the heading shows), for a readme that Notepad shows. Stops the
# configure step when there is none.
function(ptquery_readme_section heading rule out)
    file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
    string(FIND "${readme}" "### ${heading}" start)
    if(start LESS 0)
        message(FATAL_ERROR "README.md has no section ${heading}")
    endif()
    string(SUBSTRING "${readme}" ${start} -1 section)
    string(FIND "${section}" "\n## " end)
    string(SUBSTRING "${section}" 0 ${end} section)
    string(REPLACE "### ${heading}" "${heading}\n${rule}" section "${section}")
    string(STRIP "${section}" section)
    set(${out} "${section}" PARENT_SCOPE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
endfunction()
