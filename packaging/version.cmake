# The one version of the program, as numbers (project(VERSION)) and as the text the title shows,
# written into quillaro_version.h for the code, the resource scripts and the packages.
#
# The text is MAJOR.MINOR with two minor digits, then a letter for a patch level above 0:
# 1.4.0 is "1.04", 1.4.1 is "1.04a", 1.4.2 is "1.04b".

if(PROJECT_VERSION_MINOR LESS 10)
    set(minor_text "0${PROJECT_VERSION_MINOR}")
else()
    set(minor_text "${PROJECT_VERSION_MINOR}")
endif()
set(patch_letter "")
if(PROJECT_VERSION_PATCH GREATER 0)
    math(EXPR letter_code "96 + ${PROJECT_VERSION_PATCH}")
    string(ASCII ${letter_code} patch_letter)
endif()
if(NOT QUILLARO_DISPLAY_VERSION STREQUAL "${PROJECT_VERSION_MAJOR}.${minor_text}${patch_letter}")
    message(FATAL_ERROR
            "QUILLARO_DISPLAY_VERSION \"${QUILLARO_DISPLAY_VERSION}\" does not match "
            "project(VERSION ${PROJECT_VERSION}): expected "
            "\"${PROJECT_VERSION_MAJOR}.${minor_text}${patch_letter}\"")
endif()
if(NOT QUILLARO_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-[0-9][0-9]-[0-9][0-9]$")
    message(FATAL_ERROR "QUILLARO_RELEASE_DATE must be YYYY-MM-DD, not \"${QUILLARO_RELEASE_DATE}\"")
endif()

# The copyright holders and the licence's terms come from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT licence MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE is not the MIT licence with one copyright line")
endif()
set(QUILLARO_COPYRIGHT_HOLDERS "${CMAKE_MATCH_1}")
set(QUILLARO_LICENCE_TERMS "${CMAKE_MATCH_2}")
set(QUILLARO_COPYRIGHT "Copyright (C) ${QUILLARO_COPYRIGHT_HOLDERS}")
set(QUILLARO_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(QUILLARO_BUG_URL "${PROJECT_HOMEPAGE_URL}bugs")

# Windows's four-part form: manifests, version resources, the MSI's File table.
set(QUILLARO_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)

set(QUILLARO_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quillaro_version.h.in
               ${QUILLARO_GENERATED_DIR}/quillaro_version.h @ONLY)
add_library(quillaro_version INTERFACE)
target_include_directories(quillaro_version INTERFACE ${QUILLARO_GENERATED_DIR})
