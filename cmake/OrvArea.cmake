# One static library per area of src/. Sources are collected from the listed
# folders (default: the area's own folder, not its subfolders) so that adding a
# file needs no build-file edit.
#   orv_area(<name> [DIRS <dirs>...] [DEPENDS <targets>...] [PRIVATE_DEPENDS <targets>...])
function(orv_area name)
  cmake_parse_arguments(A "" "" "DIRS;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  if(NOT A_DIRS)
    set(A_DIRS .)
  endif()
  set(srcs)
  foreach(d IN LISTS A_DIRS)
    file(GLOB found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
    list(APPEND srcs ${found})
  endforeach()
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(NOT srcs)
    # An area not built yet: keep its name so dependants link already.
    add_library(orv_${name} INTERFACE)
    target_include_directories(orv_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(orv_${name} INTERFACE ${A_DEPENDS})
    return()
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(orv_${name} STATIC ${srcs} ${headers})
  target_include_directories(orv_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(orv_${name} PUBLIC ${A_DEPENDS} PRIVATE ${A_PRIVATE_DEPENDS})
endfunction()

# One test program per folder of tests/, discovered by CTest.
#   orv_tests(<name> LIBS <targets>... [LABELS <labels>...])
function(orv_tests name)
  cmake_parse_arguments(A "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(orv_${name}_tests ${srcs})
  target_include_directories(orv_${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(orv_${name}_tests PRIVATE ${A_LIBS} orv_testsupport GTest::gmock_main)
  gtest_discover_tests(orv_${name}_tests
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${name};${A_LABELS}")
endfunction()
