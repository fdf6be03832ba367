# A check that CI runs (ctest's "layering.rooms"): the rooms of a library declared LAYERED
# (vistrel_library() in VistrelLibrary.cmake) stand on floors, lowest first, and no source of a
# room includes a header of a room above its own. The library's own folder is above them all.
#
# cmake -DSOURCE_DIR=<repository> "-DLAYERS=<folder>:<room>,<room>,...;..." -P CheckRooms.cmake
#   e.g. "-DLAYERS=editor:ports,state,commands,files", the folders relative to src/.

cmake_minimum_required(VERSION 3.25)

set(faults)
set(checked 0)
foreach(layered IN LISTS LAYERS)
    string(REPLACE ":" ";" parts "${layered}")
    list(GET parts 0 folder)
    list(GET parts 1 rooms)
    string(REPLACE "," ";" rooms "${rooms}")
    string(REPLACE ";" ", " order "${rooms}")
    set(floor 0)
    foreach(room IN LISTS rooms)
        file(GLOB sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/${folder}/${room}/*.h
            ${SOURCE_DIR}/src/${folder}/${room}/*.cpp)
        foreach(source IN LISTS sources)
            math(EXPR checked "${checked} + 1")
            file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"${folder}/")
            foreach(line IN LISTS includes)
                string(REGEX REPLACE "^[^\"]*(\"[^\"]+\").*" "\\1" header "${line}")
                if(header MATCHES "^\"${folder}/[^/]+\"$")
                    list(APPEND faults "${source}: includes ${header}, of the folder above all its rooms")
                elseif(header MATCHES "^\"${folder}/([^/]+)/")
                    list(FIND rooms ${CMAKE_MATCH_1} other)
                    if(other GREATER floor)
                        string(CONCAT fault "${source}: includes ${header}, of a room above ${room}/ "
                            "(${folder}/: ${order}, lowest first)")
                        list(APPEND faults "${fault}")
                    endif()
                endif()
            endforeach()
        endforeach()
        math(EXPR floor "${floor} + 1")
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " lines)
    message(FATAL_ERROR "Rooms out of their floors:\n  ${lines}")
endif()
message(STATUS "${checked} sources of layered rooms checked: none includes a room above its own")
