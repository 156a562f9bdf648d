# Our own targets get strict warnings; third-party headers come in as SYSTEM
# includes so their warnings never break our build.
function(slots_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-unused-parameter
    # GCC 12 reports impossible overlaps inside std::string at -O3 (a known
    # false positive), which breaks the optimised benchmark build.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# Adds every .cpp under the given folders to a library target, so adding a
# source file never needs a CMake edit.
function(slots_glob_sources out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# A layer library built from every .cpp under its folder. While a layer has no
# sources yet it is an interface library, so targets can already link it.
function(slots_add_layer name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS;PRIVATE_LIBS;INCLUDES" ${ARGN})
  slots_glob_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${ARG_INCLUDES})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    slots_target_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${ARG_INCLUDES})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
  endif()
endfunction()
