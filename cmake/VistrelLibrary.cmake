# The libraries of src/ and the one-way tiers between them.
#
# Each folder of src/ with a CMakeLists.txt declares one library with vistrel_library(), giving its
# tier and what it links. The tiers, lowest first:
#
#   core      the project model, the platform services over the system and FFmpeg, and the
#             command-line client, which runs without the editor
#   services  what the editor stands on: account, caption styles, rendering, the player
#   commands  the editor state and the edits made on it, and above the editor the media of a
#             state (asset store, importer, preview, style stores) with the edits that need them
#   features  the headless subsystems built on the editor: texts, subtitles, templates, the
#             recording, the export, the workspace, the timeline, the inspectors, the command line
#   kit       the UI kit's widgets (src/kit/widgets), which every other widgets library draws through
#   views     every other *_widgets library
#   app       the application and its windows
#
# A library links libraries of its own tier or lower ones, never higher, and the links form no
# cycle (CMake links cycles of static libraries without a word).
#
# No library puts src/ on its include path. Each gets an include root of its own in the build
# folder, <build>/include/<library>/<folder>/<Header>.h, holding links to the headers of its folder
# (and <folder>/<room>/<Header>.h for those of its rooms, see ROOMS below), and that root is public
# on that library alone. An include of a header from a library that is not
# linked, directly or through the libraries it links, is then "file not found" at compile time.
#
# vistrel_check_tiers(), called once every library is declared, fails the configuration when a
# library links a higher tier, links in a cycle, links a vistrel_* target not declared here, or
# links Qt6::Widgets without being a *_widgets library; and when a library of src/ is declared by
# other means than vistrel_library().

set(VISTREL_TIERS core services commands features kit views app)
set(VISTREL_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# vistrel_library(NAME <library> TIER <tier> [MODULE] [LAYERED] [ROOMS <folders>...]
#                 [LINKS <public links>...] [PRIVATE_LINKS <links>...] [SOURCES_EXCLUDED <files>...])
# Builds the .cpp and .h files of the current folder into a static library, or with MODULE into a
# module the program loads with dlopen when it first needs it.
#
# ROOMS names inner folders whose files belong to the same library: a crowded library sorts its
# files into a few rooms (editor/state/, editor/commands/, ...) without becoming several libraries.
# A room's headers are included by their real path ("editor/state/AppState.h"). A subfolder with a
# CMakeLists.txt is a library of its own (widgets/); any other subfolder holding sources must be
# named as a room, so that no file is left out of the build unseen. With LAYERED the rooms are
# listed lowest first, and a room's sources include no room listed after it (the files of the
# library's own folder stand above every room); cmake/CheckRooms.cmake holds them to it.
# SOURCES_EXCLUDED paths are relative to the library's folder ("files/Main.cpp").
function(vistrel_library)
    cmake_parse_arguments(ARG "MODULE;LAYERED" "NAME;TIER" "ROOMS;LINKS;PRIVATE_LINKS;SOURCES_EXCLUDED" ${ARGN})
    if(NOT ARG_NAME OR NOT ARG_TIER)
        message(FATAL_ERROR "vistrel_library() needs NAME and TIER")
    endif()
    list(FIND VISTREL_TIERS ${ARG_TIER} tier)
    if(tier LESS 0)
        message(FATAL_ERROR "${ARG_NAME}: ${ARG_TIER} is not a tier (${VISTREL_TIERS}).")
    endif()
    _vistrel_check_rooms(${ARG_NAME} "${ARG_ROOMS}")
    set(places ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(room IN LISTS ARG_ROOMS)
        list(APPEND places ${CMAKE_CURRENT_SOURCE_DIR}/${room})
    endforeach()
    set(sources)
    set(headers)
    foreach(place IN LISTS places)
        file(GLOB found CONFIGURE_DEPENDS ${place}/*.cpp)
        list(APPEND sources ${found})
        file(GLOB found CONFIGURE_DEPENDS ${place}/*.h)
        list(APPEND headers ${found})
    endforeach()
    foreach(excluded IN LISTS ARG_SOURCES_EXCLUDED)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    # The unity build batches sources in this order. In the order of their names, whatever room
    # they are in, the batches are those of the same files in one folder, so sorting files into
    # rooms cannot bring two files' private names together in one batch.
    set(named)
    foreach(source IN LISTS sources)
        get_filename_component(name ${source} NAME)
        list(APPEND named "${name}|${source}")
    endforeach()
    list(SORT named)
    list(TRANSFORM named REPLACE "^[^|]*\\|" "")
    set(sources ${named})
    set(kind STATIC)
    if(ARG_MODULE)
        set(kind MODULE)
    endif()
    add_library(${ARG_NAME} ${kind} ${sources} ${headers})
    # The project's shared header where it is made (CMakeLists.txt); the layering check's small
    # projects make none.
    if(TARGET vistrel_precompiled)
        target_precompile_headers(${ARG_NAME} REUSE_FROM vistrel_precompiled)
    else()
        target_precompile_headers(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
    endif()

    # The links are made anew at every configuration, so that a removed header's link goes with it;
    # their targets keep their times, so nothing recompiles for that.
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    set(root ${VISTREL_INCLUDE_ROOTS}/${ARG_NAME})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header IN LISTS headers)
        file(RELATIVE_PATH name ${CMAKE_CURRENT_SOURCE_DIR} ${header})
        get_filename_component(place ${root}/${folder}/${name} DIRECTORY)
        file(MAKE_DIRECTORY ${place})
        file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
    endforeach()
    target_include_directories(${ARG_NAME} PUBLIC ${root})

    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
    set_target_properties(${ARG_NAME} PROPERTIES VISTREL_TIER ${tier} VISTREL_FOLDER ${folder}
        VISTREL_ROOMS "${ARG_ROOMS}" VISTREL_LAYERED ${ARG_LAYERED})
    set_property(GLOBAL APPEND PROPERTY VISTREL_LIBRARIES ${ARG_NAME})
endfunction()

# Fails when a named room is missing, is itself a library or holds a folder of its own, or when a
# subfolder of the library's folder holds sources but is neither a room nor a library.
function(_vistrel_check_rooms library rooms)
    foreach(room IN LISTS rooms)
        set(place ${CMAKE_CURRENT_SOURCE_DIR}/${room})
        if(NOT IS_DIRECTORY ${place})
            message(FATAL_ERROR "${library}: the room ${room}/ is not a folder of ${CMAKE_CURRENT_SOURCE_DIR}.")
        endif()
        if(EXISTS ${place}/CMakeLists.txt)
            message(FATAL_ERROR "${library}: ${room}/ has a CMakeLists.txt, so it is a library of its own, "
                "not a room.")
        endif()
        file(GLOB inner LIST_DIRECTORIES true ${place}/*)
        foreach(entry IN LISTS inner)
            if(IS_DIRECTORY ${entry})
                message(FATAL_ERROR "${library}: ${entry} is a folder inside the room ${room}/; rooms hold "
                    "files only.")
            endif()
        endforeach()
    endforeach()
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child IN LISTS children)
        set(place ${CMAKE_CURRENT_SOURCE_DIR}/${child})
        if(NOT IS_DIRECTORY ${place} OR child IN_LIST rooms OR EXISTS ${place}/CMakeLists.txt)
            continue()
        endif()
        file(GLOB_RECURSE stray ${place}/*.cpp ${place}/*.h)
        if(stray)
            message(FATAL_ERROR "${library}: ${child}/ holds sources but is neither a room (ROOMS ${child}) "
                "nor a library (a CMakeLists.txt of its own), so they would not be built.")
        endif()
    endforeach()
endfunction()

# Every library target defined in `directory` and below.
function(_vistrel_library_targets directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    set(found)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "LIBRARY$")
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(child IN LISTS children)
        _vistrel_library_targets(${child} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The direct links of `target`, public and private, without generator expressions.
function(_vistrel_links target out)
    get_target_property(private ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    set(links)
    foreach(link IN LISTS private interface)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link AND NOT link MATCHES "NOTFOUND$")
            list(APPEND links ${link})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES links)
    set(${out} ${links} PARENT_SCOPE)
endfunction()

# Fails when a path of vistrel_* links from `library` comes back to a library on `path`. A library
# whose links were all followed once is not followed again.
function(_vistrel_check_acyclic library path)
    get_property(done GLOBAL PROPERTY VISTREL_ACYCLIC)
    if(library IN_LIST done)
        return()
    endif()
    list(APPEND path ${library})
    _vistrel_links(${library} links)
    foreach(link IN LISTS links)
        if(NOT link MATCHES "^vistrel_")
            continue()
        endif()
        if(link IN_LIST path)
            list(FIND path ${link} start)
            list(SUBLIST path ${start} -1 cycle)
            list(JOIN cycle " -> " shown)
            message(FATAL_ERROR "The libraries link in a cycle: ${shown} -> ${link}. Move the shared code "
                "down, or call up through a port (editor/ports/EditorPorts.h).")
        endif()
        _vistrel_check_acyclic(${link} "${path}")
    endforeach()
    set_property(GLOBAL APPEND PROPERTY VISTREL_ACYCLIC ${library})
endfunction()

function(vistrel_check_tiers directory)
    get_property(libraries GLOBAL PROPERTY VISTREL_LIBRARIES)
    _vistrel_library_targets(${directory} defined)
    foreach(target IN LISTS defined)
        if(NOT target IN_LIST libraries)
            message(FATAL_ERROR "${target} is a library of src/ not declared with vistrel_library(), "
                "so its tier and links go unchecked.")
        endif()
    endforeach()
    foreach(library IN LISTS libraries)
        get_target_property(tier ${library} VISTREL_TIER)
        _vistrel_links(${library} links)
        foreach(link IN LISTS links)
            if(link STREQUAL "Qt6::Widgets" AND NOT library MATCHES "_widgets$")
                message(FATAL_ERROR "${library} links Qt6::Widgets, but only *_widgets libraries and the "
                    "executable may: headless code must not depend on widgets.")
            endif()
            if(NOT link MATCHES "^vistrel_")
                continue()
            endif()
            if(NOT link IN_LIST libraries)
                message(FATAL_ERROR "${library} links ${link}, which is not declared with vistrel_library().")
            endif()
            get_target_property(linked ${link} VISTREL_TIER)
            if(linked GREATER tier)
                list(GET VISTREL_TIERS ${tier} tierName)
                list(GET VISTREL_TIERS ${linked} linkedName)
                message(FATAL_ERROR "${library} (${tierName}) links ${link} (${linkedName}): a library "
                    "links only libraries of its own tier or lower ones. Move the shared code down, or "
                    "call up through a port (editor/ports/EditorPorts.h).")
            endif()
            if(link MATCHES "_widgets$" AND NOT library MATCHES "_widgets$")
                message(FATAL_ERROR "${library} links ${link}: headless code must not depend on widgets.")
            endif()
        endforeach()
    endforeach()
    foreach(library IN LISTS libraries)
        _vistrel_check_acyclic(${library} "")
    endforeach()
endfunction()
