# Content bundles: sources beside the code that uses them, packed at build time into signed bundles.
#
# corvane_bundle(<path>
#   [VERSION <n>]                  content version written to the manifest (default 1)
#   [DEPENDS <bundle>...]          bundles that must be loaded with this one
#   [TEMPLATES <name>...]          object templates (C++ functions registered under this path)
#   [PICTURES <file.svg|png>...]   textures named after the file, SVGs checked
#   [PICTURE_SIZE <W>x<H>]         also draw each SVG picture to a PNG of that size, used as the texture
#   [PICTURE_RANK STANDIN|TAKEN]   a STANDIN picture (a title card) gives way to one of the same name that
#                                  another folder declares; a TAKEN picture (taken from the running game)
#                                  takes the place of it
#   [MODELS <file.json>...]        models of coloured solids, baked to one mesh per joint
#   [LEVELS <file.json>...]        level data, checked as JSON, loaded as texts
#   [TEXTS <file>...]              other texts
#   [TUNES <file.abc>...]          ABC scores, rendered to Ogg audio clips that loop cleanly
#   [SOUNDS <file.sox>...]         SoX recipes, rendered to Ogg audio clips
#   [VIDEOS <file>...]             video clips
#   [LAYOUTS <file.qml>...]        layouts (and files they use), kept under their path below src/
#   [FONTS <Inter-Bold>...]        fonts from the system's Inter
#   [ICONS <name>...]              bootstrap-icons, as textures "icon-<name>"
#   [FLAGS <code>...])             country flags, as textures "flag-<code>"
#
# Several folders may add to one bundle (each game adds its background to "corvanecommon/bg"); the
# bundle is packed once everything is declared. A path that no folder packs but that is listed in
# tools/pack/known-bundles.txt is packed as an empty bundle, so that the manifest always lists every
# bundle the app asks for.

find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)

set(CORVANE_BUNDLE_KEY_DIR ${PROJECT_BINARY_DIR}/bundle-key)
set(CORVANE_BUNDLE_OUTPUT ${PROJECT_BINARY_DIR}/assets CACHE PATH "Folder that the asset server serves")
set(CORVANE_PACKED_DIR ${PROJECT_BINARY_DIR}/bundles)

# The signing key: made once in the build tree, its public half compiled into the engine.
add_executable(corvane-keygen ${PROJECT_SOURCE_DIR}/tools/pack/keygen.cpp)
target_link_libraries(corvane-keygen PRIVATE PkgConfig::SODIUM)
add_custom_command(
  OUTPUT ${CORVANE_BUNDLE_KEY_DIR}/keygen.stamp
  BYPRODUCTS ${CORVANE_BUNDLE_KEY_DIR}/bundle_key.cpp ${CORVANE_BUNDLE_KEY_DIR}/secret.key
  COMMAND corvane-keygen ${CORVANE_BUNDLE_KEY_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CORVANE_BUNDLE_KEY_DIR}/keygen.stamp
  DEPENDS corvane-keygen
  COMMENT "Bundle signing key"
  VERBATIM)
add_custom_target(corvane_bundle_key DEPENDS ${CORVANE_BUNDLE_KEY_DIR}/keygen.stamp)

set_property(GLOBAL PROPERTY CORVANE_BUNDLES "")

function(_corvane_bundle_step out source kind)
  add_custom_command(
    OUTPUT ${out}
    COMMAND corvane-pack ${kind} ${source} ${out} ${ARGN}
    DEPENDS ${source} corvane-pack
    COMMENT "Content ${kind}: ${source}"
    VERBATIM)
endfunction()

function(corvane_bundle path)
  cmake_parse_arguments(ARG "" "VERSION;PICTURE_SIZE;PICTURE_RANK"
                        "DEPENDS;TEMPLATES;PICTURES;MODELS;LEVELS;TEXTS;TUNES;SOUNDS;VIDEOS;LAYOUTS;FONTS;ICONS;FLAGS"
                        ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "corvane_bundle(${path}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  string(REPLACE "/" "~" flat ${path})
  string(MAKE_C_IDENTIFIER ${path} id)
  get_property(version GLOBAL PROPERTY CORVANE_BUNDLE_VERSION_${id})
  if(ARG_VERSION AND version AND NOT ARG_VERSION STREQUAL version)
    message(FATAL_ERROR "corvane_bundle(${path}): VERSION ${ARG_VERSION} where another folder gave ${version}")
  endif()
  if(ARG_VERSION)
    set_property(GLOBAL PROPERTY CORVANE_BUNDLE_VERSION_${id} ${ARG_VERSION})
  endif()
  set(work ${CMAKE_CURRENT_BINARY_DIR}/bundles/${flat})
  set(lines "")
  set(inputs "")

  foreach(name IN LISTS ARG_TEMPLATES)
    string(APPEND lines "template ${name}\n")
  endforeach()

  macro(_object kind name file disk)
    string(APPEND lines "object ${kind} ${name} ${file} ${disk}\n")
    list(APPEND inputs ${disk})
  endmacro()
  macro(_source_of var file)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE ${var})
  endmacro()

  # Pictures carry their rank ("@1 object ..."), so that the pack keeps the best one of each name.
  set(rank 1)
  if(ARG_PICTURE_RANK STREQUAL "STANDIN")
    set(rank 0)
  elseif(ARG_PICTURE_RANK STREQUAL "TAKEN")
    set(rank 2)
  elseif(ARG_PICTURE_RANK)
    message(FATAL_ERROR "corvane_bundle(${path}): PICTURE_RANK is STANDIN or TAKEN")
  endif()
  foreach(file IN LISTS ARG_PICTURES)
    _source_of(source ${file})
    cmake_path(GET source STEM stem)
    cmake_path(GET source EXTENSION LAST_ONLY ext)
    get_property(best GLOBAL PROPERTY CORVANE_PICTURE_RANK_${id}_${stem})
    if(NOT DEFINED best OR best STREQUAL "" OR rank GREATER best)
      set_property(GLOBAL PROPERTY CORVANE_PICTURE_RANK_${id}_${stem} ${rank})
    endif()
    string(APPEND lines "@${rank} ")
    if(ext STREQUAL ".svg" AND ARG_PICTURE_SIZE)
      _corvane_bundle_step(${work}/${stem}.png ${source} svg --png ${ARG_PICTURE_SIZE})
      _object(texture ${stem} ${stem}.png ${work}/${stem}.png)
    elseif(ext STREQUAL ".svg")
      _corvane_bundle_step(${work}/${stem}.svg ${source} svg)
      _object(texture ${stem} ${stem}.svg ${work}/${stem}.svg)
    else()
      _object(texture ${stem} ${stem}${ext} ${source})
    endif()
  endforeach()
  foreach(code IN LISTS ARG_FLAGS)
    set(source /usr/share/iso-flags-svg/country-4x3/${code}.svg)
    _corvane_bundle_step(${work}/flag-${code}.svg ${source} svg)
    _object(texture flag-${code} flag-${code}.svg ${work}/flag-${code}.svg)
  endforeach()
  foreach(icon IN LISTS ARG_ICONS)
    set(source /usr/share/bootstrap-icons/svg/${icon}.svg)
    _corvane_bundle_step(${work}/icon-${icon}.svg ${source} svg)
    _object(texture icon-${icon} icon-${icon}.svg ${work}/icon-${icon}.svg)
  endforeach()
  foreach(file IN LISTS ARG_MODELS)
    _source_of(source ${file})
    cmake_path(GET source STEM stem)
    _corvane_bundle_step(${work}/${stem}.mesh ${source} model)
    _object(mesh ${stem} ${stem}.mesh ${work}/${stem}.mesh)
  endforeach()
  foreach(file IN LISTS ARG_LEVELS)
    _source_of(source ${file})
    cmake_path(GET source STEM stem)
    _corvane_bundle_step(${work}/${stem}.json ${source} level)
    _object(text ${stem} ${stem}.json ${work}/${stem}.json)
  endforeach()
  foreach(file IN LISTS ARG_TEXTS)
    _source_of(source ${file})
    cmake_path(GET source STEM stem)
    cmake_path(GET source FILENAME filename)
    _object(text ${stem} ${filename} ${source})
  endforeach()
  foreach(file IN LISTS ARG_TUNES)
    _source_of(source ${file})
    cmake_path(GET source STEM stem)
    _corvane_bundle_step(${work}/${stem}.ogg ${source} abc)
    _object(audio ${stem} ${stem}.ogg ${work}/${stem}.ogg)
  endforeach()
  foreach(file IN LISTS ARG_SOUNDS)
    _source_of(source ${file})
    cmake_path(GET source STEM stem)
    _corvane_bundle_step(${work}/${stem}.ogg ${source} sox)
    _object(audio ${stem} ${stem}.ogg ${work}/${stem}.ogg)
  endforeach()
  foreach(file IN LISTS ARG_VIDEOS)
    _source_of(source ${file})
    cmake_path(GET source STEM stem)
    cmake_path(GET source FILENAME filename)
    _object(video ${stem} ${filename} ${source})
  endforeach()
  # Layouts keep their place below src/ ("core/screens/Home.qml"), which is how the layout finder
  # knows them.
  foreach(file IN LISTS ARG_LAYOUTS)
    _source_of(source ${file})
    if(source MATCHES "^${PROJECT_SOURCE_DIR}/src/")
      cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/src OUTPUT_VARIABLE name)
    else()
      cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE name)
    endif()
    string(APPEND lines "file ${name} ${source}\n")
    list(APPEND inputs ${source})
  endforeach()
  foreach(font IN LISTS ARG_FONTS)
    set(source /usr/share/fonts/opentype/inter/${font}.otf)
    string(APPEND lines "file fonts/${font}.otf ${source}\n")
    list(APPEND inputs ${source})
  endforeach()

  # This folder's part: its converted files, made by a target of this folder.
  get_property(parts GLOBAL PROPERTY CORVANE_BUNDLE_PARTS_${id})
  list(LENGTH parts part)
  set(part_target bundle_${id}_part${part})
  add_custom_target(${part_target} DEPENDS ${inputs})
  get_property(known GLOBAL PROPERTY CORVANE_BUNDLES)
  if(NOT path IN_LIST known)
    set_property(GLOBAL APPEND PROPERTY CORVANE_BUNDLES ${path})
  endif()
  set_property(GLOBAL APPEND PROPERTY CORVANE_BUNDLE_PARTS_${id} ${part_target})
  set_property(GLOBAL APPEND_STRING PROPERTY CORVANE_BUNDLE_LINES_${id} "${lines}")
  set_property(GLOBAL APPEND PROPERTY CORVANE_BUNDLE_INPUTS_${id} ${inputs})
  set_property(GLOBAL APPEND PROPERTY CORVANE_BUNDLE_DEPENDS_${id} ${ARG_DEPENDS})
endfunction()

# Packs one declared bundle from all its parts.
function(_corvane_pack_bundle path)
  string(REPLACE "/" "~" flat ${path})
  string(MAKE_C_IDENTIFIER ${path} id)
  get_property(lines GLOBAL PROPERTY CORVANE_BUNDLE_LINES_${id})
  get_property(inputs GLOBAL PROPERTY CORVANE_BUNDLE_INPUTS_${id})
  get_property(parts GLOBAL PROPERTY CORVANE_BUNDLE_PARTS_${id})
  get_property(deps GLOBAL PROPERTY CORVANE_BUNDLE_DEPENDS_${id})
  get_property(version GLOBAL PROPERTY CORVANE_BUNDLE_VERSION_${id})
  if(NOT version)
    set(version 1)
  endif()
  list(REMOVE_DUPLICATES deps)
  # Of pictures that share a name, only those of the best rank stay.
  string(REPLACE ";" "\\;" escaped "${lines}")
  string(REPLACE "\n" ";" entries "${escaped}")
  set(lines "")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^@([0-9]) (object texture ([^ ]+) .*)$")
      get_property(best GLOBAL PROPERTY CORVANE_PICTURE_RANK_${id}_${CMAKE_MATCH_3})
      if(CMAKE_MATCH_1 LESS best)
        continue()
      endif()
      set(entry "${CMAKE_MATCH_2}")
    endif()
    if(NOT entry STREQUAL "")
      string(APPEND lines "${entry}\n")
    endif()
  endforeach()
  set(list_file ${CORVANE_PACKED_DIR}/${flat}.list)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "path ${path}\n${lines}" @ONLY)
  set(packed ${CORVANE_PACKED_DIR}/${flat}.rcc)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND corvane-pack bundle ${list_file} ${packed}
    DEPENDS ${list_file} ${inputs} corvane-pack
    COMMENT "Bundle ${path}"
    VERBATIM)
  add_custom_target(bundle_${id} DEPENDS ${packed})
  add_dependencies(bundle_${id} ${parts})
  set_property(GLOBAL APPEND PROPERTY CORVANE_BUNDLE_TARGETS bundle_${id})
  set_property(GLOBAL APPEND PROPERTY CORVANE_BUNDLE_FILES ${packed})
  list(JOIN deps " " deps)
  set_property(GLOBAL APPEND_STRING PROPERTY CORVANE_MANIFEST_LINES "bundle ${path} ${version} ${packed} ${deps}\n")
endfunction()

# Runs once every folder has declared its bundles: the signed manifest over all of them.
function(_corvane_bundle_manifest)
  if(NOT TARGET corvane-pack)
    return()
  endif()
  get_property(bundles GLOBAL PROPERTY CORVANE_BUNDLES)
  foreach(path IN LISTS bundles)
    _corvane_pack_bundle(${path})
  endforeach()
  get_property(targets GLOBAL PROPERTY CORVANE_BUNDLE_TARGETS)
  get_property(files GLOBAL PROPERTY CORVANE_BUNDLE_FILES)
  get_property(lines GLOBAL PROPERTY CORVANE_MANIFEST_LINES)
  set(known ${PROJECT_SOURCE_DIR}/tools/pack/known-bundles.txt)
  set(list_file ${CORVANE_PACKED_DIR}/manifest.list)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "version ${PROJECT_VERSION}\n${lines}" @ONLY)
  set(stamp ${CORVANE_PACKED_DIR}/manifest.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND corvane-pack manifest ${list_file} ${known} ${CORVANE_BUNDLE_KEY_DIR}/secret.key
            ${CORVANE_BUNDLE_OUTPUT}/AssetBundles/${PROJECT_VERSION}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${list_file} ${known} ${files} ${CORVANE_BUNDLE_KEY_DIR}/keygen.stamp corvane-pack
    COMMENT "Signed bundle manifest"
    VERBATIM)
  add_custom_target(corvane_bundles ALL DEPENDS ${stamp})
  add_dependencies(corvane_bundles corvane_bundle_key ${targets})
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _corvane_bundle_manifest)

# corvane_builtin_layouts(<target> <file.qml>...)
#
# Compiles layouts into a program for what shows before any bundle can be had (the launch screen, its
# offers and the busy indicator), at ":/layouts/<path below src>", where the layout finder looks after
# the mounted bundles. Everything else comes in signed bundles.
function(corvane_builtin_layouts target)
  set(files "")
  foreach(file IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE source)
    list(APPEND files ${source})
  endforeach()
  string(MAKE_C_IDENTIFIER ${target} id)
  qt_add_resources(${target} corvane_builtin_layouts_${id} PREFIX /layouts BASE ${PROJECT_SOURCE_DIR}/src
                   FILES ${files})
endfunction()
