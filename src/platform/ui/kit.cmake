# The QML kit as resources of the platform library: the Corvane module, the Inter fonts (with a copy
# whose figures are of one width) and the bootstrap icons, all packed at build time.

# The system's Python, which has the font tools of the package list.
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(kit_dir ${CMAKE_CURRENT_SOURCE_DIR}/ui/qml)
file(GLOB kit_files CONFIGURE_DEPENDS ${kit_dir}/Corvane/*.qml ${kit_dir}/Corvane/qmldir)
qt_add_resources(corvane_platform corvane_kit PREFIX /corvane/qml BASE ${kit_dir} FILES ${kit_files})

set(inter_dir /usr/share/fonts/opentype/inter)
set(fonts_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts)
set(font_files)
foreach(weight Regular Medium SemiBold Bold ExtraBold Black)
  configure_file(${inter_dir}/Inter-${weight}.otf ${fonts_dir}/Inter-${weight}.otf COPYONLY)
  list(APPEND font_files ${fonts_dir}/Inter-${weight}.otf)
endforeach()
foreach(weight Medium Bold Black)
  set(tabular ${fonts_dir}/InterTabular-${weight}.otf)
  add_custom_command(
    OUTPUT ${tabular}
    COMMAND ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/ui/fonts/tabular_figures.py
            ${inter_dir}/Inter-${weight}.otf ${tabular}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/fonts/tabular_figures.py ${inter_dir}/Inter-${weight}.otf
    COMMENT "Tabular figures for Inter ${weight}")
  list(APPEND font_files ${tabular})
endforeach()
# Uncompressed, so that the fonts are used where they lie in the program (see InstallKit).
qt_add_resources(corvane_platform corvane_fonts PREFIX /corvane/fonts BASE ${fonts_dir} FILES ${font_files}
                 OPTIONS -no-compress)

set(icons_dir /usr/share/bootstrap-icons/svg)
file(GLOB icon_files ${icons_dir}/*.svg)
qt_add_resources(corvane_platform corvane_icons PREFIX /corvane/icons BASE ${icons_dir} FILES ${icon_files})

# Controllers' tests find layouts in the source tree through MissingLayoutNames().
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/ui/layout_check.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             CORVANE_LAYOUT_CHECK_SOURCE="${PROJECT_SOURCE_DIR}/src")
