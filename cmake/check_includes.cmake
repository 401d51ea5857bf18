# Fails when a source includes a folder above its own. Each folder may include
# itself and the folders below it:
#   platform <- show_data <- engine <- tables, renderer <- controller
#     <- features/* <- composers <- console <- pc_shell
# and wheel_control <- panel beside them over platform. A folder's tests/
# follows the folder's rule.
#
# - tables/ (the screen table's types, messages, help texts, tips, prompt
#   prefixes, value texts, the panel control table, the built-in effects and
#   the automatic colour libraries and groups) and renderer/ (surface,
#   font, drawing, cell grid, page layout, painter) sit beside each other and
#   include neither the other nor the core.
# - controller/ holds the console's context (controller/console_context.h:
#   what the screens and features share), the core (console_core.h: the
#   dispatcher over the context, with the event queue, the threads' links and
#   the published screen) and their operations; controller/screens/ holds
#   the shared screens, the context's handlers.
# - Each features/<name> is a unit over the context. It includes the context
#   and below and, of another feature, only its public header
#   features/<other>/<other>.h; the rest of its folder (its state, its tests)
#   is its own. A test anywhere may also include a feature's test access,
#   features/<name>/tests/<name>_test_access.h, which sets its state up.
#   Features and composers never include the core's header: only their
#   tests, which build a core, do.
# - composers/ holds the display composers that show a feature's state: they
#   read features through their public headers. console/ (which builds the
#   features and names their handlers in the screen table) and pc_shell/
#   include the public headers too.
# - The core reaches the features only through what the composition root
#   hands it: the screen table, the key routes (tables/key_routes.h) and the
#   feature and composer ports (controller/feature_port.h, composer_port.h).
#   A core file that still calls a feature's operation is listed by name in
#   core_reads_features, with the reason.
# Run as `cmake -DROOT=<checkout> -P check_includes.cmake`.

cmake_minimum_required(VERSION 3.25)

set(below_platform "platform")
set(below_show_data "${below_platform};show_data")
set(below_engine "${below_show_data};engine")
set(below_tables "${below_engine};tables")
set(below_renderer "${below_engine};renderer")
set(below_controller "${below_engine};tables;renderer;controller")
set(below_feature "${below_controller};features")
set(below_composers "${below_feature};composers")
set(below_console "${below_composers};console")
set(below_pc_shell "${below_console};pc_shell")
set(below_wheel_control "platform;wheel_control")
set(below_panel "${below_wheel_control};panel")

set(core_reads_features
    controller/tests/programmer_fixture.h  # the rig-and-core test fixture sets channel levels as ZERO/ON/FULL do
)

file(GLOB feature_folders LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/features/*)
set(folders platform show_data engine tables renderer controller ${feature_folders} composers console pc_shell
            wheel_control panel)
set(known "platform;show_data;engine;tables;renderer;controller;features;composers;console;pc_shell;wheel_control;panel;bench;tests")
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
        elseif(shown MATCHES "/tests/" AND line MATCHES "\"${feature}/tests/${name}_test_access\\.h\"")
          # Any test may set a feature's state up through its test access.
        elseif(NOT line MATCHES "\"${feature}/${name}\\.h\"")
          set(fault TRUE)  # another feature's state or tests
        elseif(NOT "features" IN_LIST allowed AND NOT shown IN_LIST core_reads_features)
          set(fault TRUE)
        endif()
      elseif(NOT target IN_LIST allowed)
        set(fault TRUE)
      elseif(line MATCHES "\"controller/console_core\\.h\"" AND folder MATCHES "^(features/|composers$)"
             AND NOT shown MATCHES "/tests/")
        set(fault TRUE)  # a feature is handed the context, not the dispatcher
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
                      "of a feature, only its public header; of the core, features and composers "
                      "only the context):\n  ${text}")
endif()
message(STATUS "Include direction holds")
