# Fails when a source includes a folder above its own. Each folder may include
# itself and the folders below it:
#   platform <- show_data <- engine <- controller, screens <- console <- pc_shell
# (controller and screens are one level: the console core spans both), and
# wheel_control <- panel beside them over platform. A folder's tests/ follows
# the folder's rule. Run as `cmake -DROOT=<checkout> -P check_includes.cmake`.

cmake_minimum_required(VERSION 3.25)

set(below_platform "platform")
set(below_show_data "${below_platform};show_data")
set(below_engine "${below_show_data};engine")
set(below_controller "${below_engine};controller;screens")
set(below_screens "${below_controller}")
set(below_console "${below_controller};console")
set(below_pc_shell "${below_console};pc_shell")
set(below_wheel_control "platform;wheel_control")
set(below_panel "${below_wheel_control};panel")

set(folders platform show_data engine controller screens console pc_shell wheel_control panel)
set(known "${folders};bench;tests")
set(faults "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"/]*)/.*$" "\\1" target "${line}")
      if(target STREQUAL line OR NOT target IN_LIST known)
        continue()  # a file of the same folder by bare name, or a system path
      endif()
      if(NOT target IN_LIST below_${folder})
        file(RELATIVE_PATH shown ${ROOT} ${source})
        list(APPEND faults "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Upward includes (a folder includes only itself and folders below it):\n  ${text}")
endif()
message(STATUS "Include direction holds")
