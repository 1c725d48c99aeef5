# Which Qt the program is built with, and the few build steps that differ
# between the two: Qt 6 on Linux, Qt 5.15 for the Windows program (the last
# Qt that runs on Windows 7 SP1 and 8.1). The code uses Qt's versionless
# targets (Qt::Widgets) and the functions below.
set(VENDRASIL_QT_MAJOR 6 CACHE STRING "The Qt the program is built with: 6, or 5 (5.15)")
set_property(CACHE VENDRASIL_QT_MAJOR PROPERTY STRINGS 5 6)
if(VENDRASIL_QT_MAJOR EQUAL 5)
    find_package(Qt5 5.15 REQUIRED COMPONENTS Widgets PrintSupport)
    # The toolkit's own Chinese texts, from Debian's qttranslations5-l10n.
    set(VENDRASIL_QT_TRANSLATIONS /usr/share/qt5/translations)
elseif(VENDRASIL_QT_MAJOR EQUAL 6)
    find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
    # ... from Debian's qt6-translations-l10n.
    set(VENDRASIL_QT_TRANSLATIONS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS} /usr/share/qt6/translations)
else()
    message(FATAL_ERROR "VENDRASIL_QT_MAJOR is 5 or 6, not ${VENDRASIL_QT_MAJOR}")
endif()
set(VENDRASIL_QT Qt${VENDRASIL_QT_MAJOR})

# Compiles FILES into every program that links TARGET, under PREFIX, named
# by their paths below BASE. Compiled into the static library itself, they
# would be left out by the linker: nothing refers to them by name.
function(vendrasil_add_resources target name)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "PREFIX;BASE" "FILES")
    cmake_path(ABSOLUTE_PATH arg_BASE BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    set(qrc "<RCC>\n<qresource prefix=\"${arg_PREFIX}\">\n")
    foreach(file IN LISTS arg_FILES)
        cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
        cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${arg_BASE} OUTPUT_VARIABLE alias)
        string(APPEND qrc "<file alias=\"${alias}\">${file}</file>\n")
    endforeach()
    string(APPEND qrc "</qresource>\n</RCC>\n")
    set(qrc_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
    file(CONFIGURE OUTPUT ${qrc_file} CONTENT "${qrc}" @ONLY)
    qt_add_resources(sources ${qrc_file})
    add_library(${target}_${name} OBJECT ${sources})
    target_link_libraries(${target}_${name} PRIVATE Qt::Core)
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}_${name}>)
endfunction()
