# Every place that states the version states the one set in CMake:
#   cmake -DHEADER=<quillaro_version.h> [-DMETAINFO=<metainfo.xml>] [-DCHANGELOG=<debian/changelog>]
#         -DPROGRAMS=<program;...> [-DEMULATOR=<runner>] -P version_agreement_test.cmake
# A cross-built program runs through EMULATOR. The numbers (1.4.1) are what the packages, the
# metainfo and --version state; the title's text (1.04a) is their display form.

file(STRINGS "${HEADER}" version REGEX "^#define QUILLARO_VERSION_STRING ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" version "${version}")
file(STRINGS "${HEADER}" display REGEX "^#define QUILLARO_DISPLAY_VERSION ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" display "${display}")
file(STRINGS "${HEADER}" date REGEX "^#define QUILLARO_RELEASE_DATE ")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" date "${date}")
if(NOT display MATCHES "^[0-9]+\\.[0-9][0-9][a-z]?$")
    message(FATAL_ERROR "no display version in ${HEADER}: [${display}]")
endif()

function(expect what actual expected)
    if(NOT actual STREQUAL expected)
        message(SEND_ERROR "${what}: [${actual}], expected [${expected}]")
    endif()
endfunction()

if(METAINFO)
    file(READ "${METAINFO}" metainfo)
    string(REGEX MATCH "<release version=\"([^\"]*)\" date=\"([^\"]*)\"" release "${metainfo}")
    expect("metainfo's newest release" "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" "${version} ${date}")
endif()

if(CHANGELOG)
    # The newest entry: its version, and its date, which is the release's.
    file(STRINGS "${CHANGELOG}" lines)
    list(GET lines 0 newest)
    string(REGEX MATCH "^quillaro \\(([^)-]*)-[0-9]+\\) " newest "${newest}")
    expect("debian/changelog's newest version" "${CMAKE_MATCH_1}" "${version}")
    list(FILTER lines INCLUDE REGEX "^ -- ")
    list(GET lines 0 signature)
    string(REGEX REPLACE "^ -- .*>  " "" stamp "${signature}")
    execute_process(COMMAND date -u -d "${stamp}" +%F OUTPUT_VARIABLE day
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    expect("debian/changelog's newest date" "${day}" "${date}")
endif()

foreach(program IN LISTS PROGRAMS)
    get_filename_component(name "${program}" NAME_WE)
    execute_process(COMMAND ${EMULATOR} "${program}" --version TIMEOUT 20 OUTPUT_VARIABLE out
                    RESULT_VARIABLE status)
    string(REGEX MATCH "^[^\r\n]*" first_line "${out}")
    expect("${name} --version" "${status}: ${first_line}" "0: ${name} (Quillaro) ${version}")
endforeach()
