# Copies the page's files and the module into SITE_DIR, draws its PNG icons, and writes the
# service worker with the site's version: the digest of every file it caches.
file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR})
file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
# The maskable icon's drawing is only the source of its PNG; the style sheet
# goes into the page.
list(REMOVE_ITEM files sw.js.in icon-maskable.svg style.css)
list(SORT files)
foreach(name IN LISTS files)
    file(COPY ${SOURCE_DIR}/${name} DESTINATION ${SITE_DIR})
endforeach()
# The scripts without their lines of comment only, which the browser skips
# and a phone would download.
function(strip_comments)
    execute_process(COMMAND ${NODE} ${STRIP_COMMENTS} ${ARGN} RESULT_VARIABLE stripped
                    ERROR_VARIABLE said)
    if(NOT stripped EQUAL 0 OR NOT said STREQUAL "")
        message(FATAL_ERROR "the site's scripts could not be stripped of their comments: ${said}")
    endif()
endfunction()
file(GLOB scripts ${SITE_DIR}/*.js)
strip_comments(${scripts})
# The engine's info answer (its refrigerants, modes and units) written into
# the page, so that the page starts without asking for it.
execute_process(COMMAND ${NODE} --no-warnings ${WASI_RUN} ${ANSWERS} info
                OUTPUT_VARIABLE PTQUERY_INFO RESULT_VARIABLE answered)
if(NOT answered EQUAL 0 OR NOT PTQUERY_INFO MATCHES "^{\"ok\":true")
    message(FATAL_ERROR "the engine gave no info answer for the page")
endif()
# The choices the page offers are in it from the first paint, before its
# script has run: each a list of the info answer as <option>s.
function(options_of list value_key text_key out)
    set(html "")
    string(JSON count LENGTH "${PTQUERY_INFO}" ${list})
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON value GET "${PTQUERY_INFO}" ${list} ${i} ${value_key})
        string(JSON text GET "${PTQUERY_INFO}" ${list} ${i} ${text_key})
        foreach(field IN ITEMS value text)
            string(REPLACE "&" "&amp;" ${field} "${${field}}")
            string(REPLACE "<" "&lt;" ${field} "${${field}}")
            string(REPLACE "\"" "&quot;" ${field} "${${field}}")
        endforeach()
        string(APPEND html "<option value=\"${value}\">${text}</option>")
    endforeach()
    set(${out} "${html}" PARENT_SCOPE)
endfunction()
# The refrigerants are the picker's list: each an option of its own id.
set(PTQUERY_REFRIGERANT_OPTIONS "")
string(JSON count LENGTH "${PTQUERY_INFO}" refrigerants)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON name GET "${PTQUERY_INFO}" refrigerants ${i} name)
    string(REPLACE "&" "&amp;" name "${name}")
    string(REPLACE "<" "&lt;" name "${name}")
    string(REPLACE "\"" "&quot;" name "${name}")
    if(i EQUAL 0)
        set(PTQUERY_FIRST_REFRIGERANT "${name}")
    endif()
    string(APPEND PTQUERY_REFRIGERANT_OPTIONS
           "\n<li role=\"option\" id=\"refrigerant-${i}\" data-name=\"${name}\" aria-selected=\"false\">${name}</li>")
endforeach()
options_of(pressureUnits key symbol PTQUERY_PRESSURE_OPTIONS)
options_of(temperatureUnits key symbol PTQUERY_TEMPERATURE_OPTIONS)
configure_file(${SOURCE_DIR}/index.html ${SITE_DIR}/index.html @ONLY)
# The style sheet in the page itself: the page is laid out once, styled,
# rather than once before its sheet arrives and again after, and a first
# visit asks for one file less before its first answer.
file(READ ${SOURCE_DIR}/style.css style)
# Without its comments and indentation, which the browser skips.
string(REGEX REPLACE "/\\*[^*]*\\*+([^/*][^*]*\\*+)*/" "" style "${style}")
string(REGEX REPLACE "\n[ ]+" "\n" style "${style}")
string(REGEX REPLACE "\n\n+" "\n" style "${style}")
file(READ ${SITE_DIR}/index.html page)
set(sheet_link "<link rel=\"stylesheet\" href=\"style.css\">")
string(FIND "${page}" "${sheet_link}" at)
if(at LESS 0)
    message(FATAL_ERROR "index.html has no ${sheet_link} to put the style sheet in place of")
endif()
string(REPLACE "${sheet_link}" "<style>\n${style}</style>" page "${page}")
file(WRITE ${SITE_DIR}/index.html "${page}")
file(COPY_FILE ${MODULE} ${SITE_DIR}/ptquery.wasm)
file(COPY_FILE ${LATER_MODULE} ${SITE_DIR}/ptquery-later.wasm)
list(APPEND files ptquery.wasm ptquery-later.wasm)
# The PNG icons a home screen, a Start menu and a taskbar take, drawn from
# the SVG ones: the maskable drawing keeps inside the circle a launcher may
# cut it to, and an Apple home screen takes the full square at 180 px.
foreach(icon IN ITEMS "icon.svg;192;icon-192.png" "icon.svg;512;icon-512.png"
                      "icon-maskable.svg;512;icon-maskable-512.png"
                      "icon-maskable.svg;180;apple-touch-icon.png")
    list(GET icon 0 from)
    list(GET icon 1 size)
    list(GET icon 2 to)
    execute_process(COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${SITE_DIR}/${to} ${SOURCE_DIR}/${from}
                    RESULT_VARIABLE drawn)
    if(NOT drawn EQUAL 0)
        message(FATAL_ERROR "rsvg-convert could not draw ${to}")
    endif()
    list(APPEND files ${to})
endforeach()
list(SORT files)

set(digests "")
set(cached "")
foreach(name IN LISTS files)
    file(SHA256 ${SITE_DIR}/${name} digest)
    string(APPEND digests "${name} ${digest}\n")
    string(APPEND cached "    './${name}',\n")
endforeach()
string(SHA256 site_digest "${digests}")
string(SUBSTRING ${site_digest} 0 16 site_digest)
set(PTQUERY_SITE_VERSION "${VERSION}-${site_digest}")
# index.html is kept once, as the site's address './' (sw.js answers it for
# both), so that a first visit does not fetch it twice.
string(REPLACE "    './index.html',\n" "" cached "${cached}")
set(PTQUERY_SITE_FILES "    './',\n${cached}")
configure_file(${SOURCE_DIR}/sw.js.in ${SITE_DIR}/sw.js @ONLY)
strip_comments(${SITE_DIR}/sw.js)
# Each file that compresses also as .br and .gz beside it, as a static host
# sends them (README: the site on a static host).
execute_process(COMMAND ${NODE} ${PRECOMPRESS} ${SITE_DIR} RESULT_VARIABLE compressed)
if(NOT compressed EQUAL 0)
    message(FATAL_ERROR "the site's files could not be compressed")
endif()
