# The core is built floor by floor: each folder is a library that sees only its own headers and
# those of the floors it links, so an include that reaches a floor above does not compile.
#   add_floor(folder [SOURCES file...] [BELOW floor...])
# makes the library floor_<folder> from <folder>/<file>, whose include root holds <folder> alone;
# the roots of the floors below come with linking them.
function(add_floor folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;BELOW")
  set(root ${CMAKE_BINARY_DIR}/floors/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  set(target floor_${folder})
  if(arg_SOURCES)
    list(TRANSFORM arg_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/${folder}/)
    add_library(${target} STATIC ${arg_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    list(TRANSFORM arg_BELOW PREPEND floor_)
    target_link_libraries(${target} PUBLIC ${arg_BELOW})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
  endif()
endfunction()
