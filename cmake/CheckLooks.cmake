# A check that CI runs (ctest's "layering.looks"): every colour, font and style sheet of the views
# is chosen in the UI kit (src/kit), so the windows cannot drift apart again.
#
# Outside the kit and CONTENT, the folders and files that draw the document itself (a caption's
# colour, a text clip's font, a frame's pixels are data, not look; a folder exempts its own files,
# not its subfolders), no source calls setStyleSheet, writes a colour literal (QColor(...) from
# numbers or a name, "#rrggbb", qRgb/qRgba, QColor::fromRgb..., Qt::white and the other named
# colours) or makes a font (QFont(...), setPixelSize, setPointSize).
#
# cmake -DSOURCE_DIR=<repository> "-DCONTENT=<folders and files, relative to SOURCE_DIR>"
#       -P CheckLooks.cmake

cmake_minimum_required(VERSION 3.25)

set(rules
    "setStyleSheet[ \t]*\\(|sets a style sheet"
    "QColor[ \t]*[({][ \t]*[0-9\"]|writes a colour literal"
    "QColor[ \t]+[a-zA-Z_][a-zA-Z_0-9]*[ \t]*[({][ \t]*[0-9\"]|writes a colour literal"
    "\"#[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]|writes a colour literal"
    "qRgba?[ \t]*\\(|writes a colour literal"
    "QColor::from(Rgb|Hsv|Hsl|Cmyk)|writes a colour literal"
    "Qt::(white|black|red|green|blue|cyan|magenta|yellow|gray|darkGray|lightGray|darkRed|darkGreen|darkBlue|darkCyan|darkMagenta|darkYellow)([^a-zA-Z_]|$)|writes a colour literal"
    "QFont[ \t]*[({][ \t]*[^)} \t]|makes a font"
    "set(Pixel|Point)Size(F)?[ \t]*\\(|makes a font")

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)

set(faults)
foreach(source IN LISTS sources)
    set(exempt FALSE)
    foreach(prefix IN LISTS CONTENT)
        if(source STREQUAL prefix OR source MATCHES "^${prefix}/[^/]+$")
            set(exempt TRUE)
        endif()
    endforeach()
    if(exempt)
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line MATCHES "^[ \t]*//")
            continue()
        endif()
        foreach(rule IN LISTS rules)
            string(REPLACE "|" ";" parts "${rule}")
            list(POP_BACK parts what)
            list(JOIN parts "|" pattern)
            if(line MATCHES "${pattern}")
                list(APPEND faults "${source}:${number}: ${what} outside the UI kit")
                break()
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " joined)
    message(FATAL_ERROR "Look faults:\n  ${joined}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources checked: colours, fonts and style sheets come from the UI kit")
