# The core is built floor by floor: each folder is a library that sees only its own headers and
# those of the floors it links, so an include that reaches a floor above does not compile.
#   add_floor(folder [SOURCES file...] [BELOW floor...])
# makes the library floor_<folder> (a nested folder's slashes as underscores: route/model gives
# floor_route_model) from <folder>/<file>, whose include root holds <folder> alone, at its own
# path ("route/model/route.h"); the roots of the floors below come with linking them.
function(floor_target out folder)
  string(REPLACE "/" "_" name ${folder})
  set(${out} floor_${name} PARENT_SCOPE)
endfunction()

function(add_floor folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;BELOW")
  set(root ${CMAKE_BINARY_DIR}/floors/${folder})
  cmake_path(GET folder PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  floor_target(target ${folder})
  set(below)
  foreach(floor IN LISTS arg_BELOW)
    floor_target(below_target ${floor})
    list(APPEND below ${below_target})
  endforeach()
  if(arg_SOURCES)
    list(TRANSFORM arg_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/${folder}/)
    add_library(${target} STATIC ${arg_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${below})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
  endif()
endfunction()
