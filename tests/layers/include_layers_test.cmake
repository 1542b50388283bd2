# Fails when a source file includes a header of a higher layer. The layers, low to high:
# platform, common, frame, profiles, game and services, camera and menus, collection, app, tools.
# Folders on the same floor may include each other's headers; a folder includes any lower one.
# Run as: cmake -DSOURCE_DIR=<checkout> -P include_layers_test.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "include_layers_test: SOURCE_DIR is not set")
endif()

set(floor_platform 0)
set(floor_common 1)
set(floor_frame 2)
set(floor_profiles 3)
set(floor_game 4)
set(floor_services 4)
set(floor_camera 5)
set(floor_menus 5)
set(floor_collection 6)
set(floor_app 7)
set(floor_tools 8)
set(folders platform common frame profiles game services camera menus collection app tools)

set(upward)
set(read 0)
foreach(folder ${folders})
  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.hpp" "${SOURCE_DIR}/${folder}/*.cpp"
       "${SOURCE_DIR}/${folder}/*.cc")
  foreach(source ${sources})
    math(EXPR read "${read} + 1")
    # A relative include ("../x.h") hides its floor: headers are named from the tree's root.
    file(STRINGS "${SOURCE_DIR}/${source}" relative REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
    foreach(line ${relative})
      list(APPEND upward "${source}: ${line} (name the header from the tree's root)")
    endforeach()
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" header "${line}")
      string(REGEX REPLACE "/.*$" "" target "${header}")
      if(DEFINED floor_${target} AND floor_${target} GREATER floor_${folder})
        list(APPEND upward "${source} includes ${header} (${folder} is below ${target})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(read EQUAL 0)
  message(FATAL_ERROR "include_layers_test: no source file found under ${SOURCE_DIR}")
endif()
if(upward)
  list(LENGTH upward count)
  string(REPLACE ";" "\n  " lines "${upward}")
  message(FATAL_ERROR "${count} include(s) from a lower layer to a higher one or by a relative path:\n  ${lines}")
endif()
message(STATUS "include_layers_test: ${read} files, every include runs down or across")
