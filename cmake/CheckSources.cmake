# A check that CI runs (ctest's "layering.sources"): what the include roots cannot catch.
#
# - No source outside the widgets libraries and src/app/main.cpp includes a QtWidgets header,
#   whatever the spelling (<QWidget>, <QtWidgets/QWidget>, <QtWidgets>, <qwidget.h>): the Qt include
#   folder every Qt target brings makes <QtWidgets/...> compile without linking the widgets.
# - No source under src/ includes with "../", which would reach past the include roots.
#
# cmake -DSOURCE_DIR=<repository> -DWIDGETS_INCLUDE_DIR=<.../QtWidgets> -DQT_INCLUDE_DIRS=<QtCore;QtGui dirs>
#       -DALLOWED=<folders and files, relative to SOURCE_DIR> -P CheckSources.cmake

cmake_minimum_required(VERSION 3.25)

file(GLOB widgets_headers RELATIVE ${WIDGETS_INCLUDE_DIR} ${WIDGETS_INCLUDE_DIR}/*)
# Qt 6 keeps compatibility copies of a few headers of QtGui in QtWidgets (qaction.h); those are
# no widgets.
foreach(other IN LISTS QT_INCLUDE_DIRS)
    file(GLOB shared RELATIVE ${other} ${other}/*)
    if(shared)
        list(REMOVE_ITEM widgets_headers ${shared})
    endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
    ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
    ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp)

set(faults)
foreach(source IN LISTS sources)
    set(allowed FALSE)
    foreach(prefix IN LISTS ALLOWED)
        if(source STREQUAL prefix OR source MATCHES "^${prefix}/")
            set(allowed TRUE)
        endif()
    endforeach()
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
            continue()
        endif()
        set(header ${CMAKE_MATCH_1})
        if(source MATCHES "^src/" AND header MATCHES "(^|/)\\.\\./")
            list(APPEND faults "${source}: #include \"${header}\" reaches up with \"../\"")
        endif()
        if(allowed)
            continue()
        endif()
        if(header MATCHES "^QtWidgets(/|$)" OR header IN_LIST widgets_headers)
            list(APPEND faults "${source}: #include <${header}> is a QtWidgets header in headless code")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " lines)
    message(FATAL_ERROR "Layering faults:\n  ${lines}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources checked: no widgets in headless code, no \"../\" includes under src/")
