# The window's and the page's code ask the unit and field tables for the
# units they handle: no unit's name may stand there quoted by hand.
#   cmake -DSOURCE_DIR=... -P unit_names_by_hand.cmake
file(READ "${SOURCE_DIR}/src/form/unit_table.h" table)
string(REGEX MATCHALL "{(GroupBox|PictureBox|PushButton|TextLabel|EditBox), \"[^\"]+\"" units "${table}")
list(LENGTH units count)
if(count LESS 40)
    message(FATAL_ERROR "only ${count} units read from unit_table.h")
endif()
file(GLOB code
    "${SOURCE_DIR}/src/window/*.cpp" "${SOURCE_DIR}/src/window/*.h"
    "${SOURCE_DIR}/src/shell/*.cpp" "${SOURCE_DIR}/src/shell/*.h"
    "${SOURCE_DIR}/src/web/*.js" "${SOURCE_DIR}/src/web/*.css" "${SOURCE_DIR}/src/web/*.cpp")
set(found "")
foreach(path IN LISTS code)
    file(READ "${path}" text)
    foreach(unit IN LISTS units)
        string(REGEX REPLACE "^{[A-Za-z]+, \"([^\"]+)\"$" "\\1" name "${unit}")
        foreach(quoted "\"${name}\"" "'${name}'")
            string(FIND "${text}" "${quoted}" at)
            if(NOT at EQUAL -1)
                list(APPEND found "${path}: ${quoted}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(found)
    list(JOIN found "\n" found)
    message(FATAL_ERROR "unit names written by hand:\n${found}")
endif()
message(STATUS "${count} unit names, none written by hand in the window's or the page's code")
