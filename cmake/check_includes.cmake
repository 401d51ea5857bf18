# Fails when a source includes a folder above its own. Each folder may include
# itself and the folders below it:
#   platform <- show_data <- engine <- controller, screens <- features/* <- console <- pc_shell
# (controller and screens are one level: the console core spans both), and
# wheel_control <- panel beside them over platform. A folder's tests/ follows
# the folder's rule.
#
# Features: each features/<name> is a unit over the console core. It includes
# the core and the tables (controller, screens, and below) and, of another
# feature, only its public header features/<other>/<other>.h; the rest of a
# feature's folder (its state, its tests) is its own. Above the features,
# console/ (which builds them and names their handlers in the screen table)
# and pc_shell/ include their public headers too. The core reaches a feature
# through its accessor and the screen table; the only files of the core that
# include a feature's public header are those listed in core_reads_features:
# the display composers that show a feature's state, and the screens that
# call a feature's operations.
# Run as `cmake -DROOT=<checkout> -P check_includes.cmake`.

cmake_minimum_required(VERSION 3.25)

set(below_platform "platform")
set(below_show_data "${below_platform};show_data")
set(below_engine "${below_show_data};engine")
set(below_controller "${below_engine};controller;screens")
set(below_screens "${below_controller}")
set(below_feature "${below_controller};features")
set(below_console "${below_feature};console")
set(below_pc_shell "${below_console};pc_shell")
set(below_wheel_control "platform;wheel_control")
set(below_panel "${below_wheel_control};panel")

set(core_reads_features
    screens/fixture_editor_keys.cpp  # EFFECT enters the effects editor
    controller/startup.cpp  # the start-up loads show 0 through the show files
    screens/info_panels.cpp
    screens/mode_switch.cpp  # leaving the park screens closes their patch working copy
    screens/object_keys.cpp  # PARK opens the address mode with its working copy
    screens/patch_displays.cpp  # the park cells show the park screen's port
    screens/setup_prompt.cpp)

file(GLOB feature_folders LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/features/*)
set(folders platform show_data engine controller screens ${feature_folders} console pc_shell
            wheel_control panel)
set(known "platform;show_data;engine;controller;screens;features;console;pc_shell;wheel_control;panel;bench;tests")
set(faults "")
foreach(folder IN LISTS folders)
  if(folder MATCHES "^features/")
    set(allowed "${below_feature}")
  else()
    set(allowed "${below_${folder}}")
  endif()
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown ${ROOT} ${source})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"/]*)/.*$" "\\1" target "${line}")
      if(target STREQUAL line OR NOT target IN_LIST known)
        continue()  # a file of the same folder by bare name, or a system path
      endif()
      set(fault FALSE)
      if(target STREQUAL "features")
        string(REGEX REPLACE "^[^\"]*\"(features/[^\"/]*)/.*$" "\\1" feature "${line}")
        string(REGEX REPLACE "^features/" "" name "${feature}")
        if(folder STREQUAL feature)
          # A feature's own files.
        elseif(NOT line MATCHES "\"${feature}/${name}\\.h\"")
          set(fault TRUE)  # another feature's state or tests
        elseif(NOT "features" IN_LIST allowed AND NOT shown IN_LIST core_reads_features)
          set(fault TRUE)
        endif()
      elseif(NOT target IN_LIST allowed)
        set(fault TRUE)
      endif()
      if(fault)
        list(APPEND faults "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Upward includes (a folder includes only itself and folders below it; "
                      "of a feature, only its public header):\n  ${text}")
endif()
message(STATUS "Include direction holds")
