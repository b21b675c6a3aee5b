# One static library per area of src/, on a level of the folder map.
#
#   orv_area(<name> LEVEL <n> [DIRS <dirs>...] [DEPENDS <targets>...] [PRIVATE_DEPENDS <targets>...])
#
# <name> is the folder below src/ with "/" written "_" (src/formats/vca is
# formats_vca, the library orv_formats_vca). Sources are collected from the
# area's folder (not its subfolders) and the listed DIRS, so adding a file
# needs no build-file edit.
#
# Configuring fails when an area links upward: every orv_* target in DEPENDS
# must be an area declared before it, on a lower level, or on the same level
# and earlier in that level's order. The in-level order is the order of the
# add_subdirectory lines in src/CMakeLists.txt; on level 3 it is the order
# below (the folder map of the program), so domain areas never link in a
# circle. Below level 4 no area may link Qt.

# Level-3 areas in link order; a pattern stands for a group of equal rank
# (two formats never link each other).
set(ORV_LEVEL3_ORDER
    tables shape_geometry shape_tracer optics catalogue catalogue_zu6 shape_records shape_device individual order order_routing
    catalogue_selection pricing pricing_retail "formats_[a-z0-9]+" production_calendar production order_flow order_stored transfer transfer_update
    CACHE INTERNAL "")
set(ORV_GUI_LEVEL 4 CACHE INTERNAL "")

function(_orv_rank_in_level3 name out)
  set(rank 0)
  foreach(pattern IN LISTS ORV_LEVEL3_ORDER)
    if(name MATCHES "^${pattern}$")
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Records the area and checks its name, level and dependencies. Fails the
# configure step with a message that names the offending link.
function(_orv_declare_area name level dirs depends)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" expected "${folder}")
  if(NOT name STREQUAL expected)
    message(FATAL_ERROR "area in src/${folder} must be named '${expected}' (library orv_${expected}), not '${name}'")
  endif()
  if(NOT level MATCHES "^[0-5]$")
    message(FATAL_ERROR "area ${name}: LEVEL must be 0 to 5, not '${level}'")
  endif()

  get_property(areas GLOBAL PROPERTY ORV_AREAS)
  get_property(last_level GLOBAL PROPERTY ORV_LAST_LEVEL)
  if(last_level AND level LESS last_level)
    message(FATAL_ERROR "area ${name} (level ${level}) is added after a level-${last_level} area: "
                        "keep src/CMakeLists.txt in level order")
  endif()
  set_property(GLOBAL PROPERTY ORV_LAST_LEVEL ${level})

  if(level EQUAL 3)
    _orv_rank_in_level3(${name} rank)
    if(rank STREQUAL "")
      message(FATAL_ERROR "level-3 area ${name} is not in the level-3 order (cmake/OrvArea.cmake)")
    endif()
  else()
    # Elsewhere the order of declaration is the in-level order.
    list(LENGTH areas rank)
  endif()

  set(orv_deps)
  foreach(dep IN LISTS depends)
    if(dep MATCHES "^Qt5::" AND level LESS ORV_GUI_LEVEL)
      message(FATAL_ERROR "area ${name} (level ${level}) links ${dep}: only levels ${ORV_GUI_LEVEL} and 5 see Qt")
    endif()
    if(NOT dep MATCHES "^orv_(.+)$")
      continue()  # an outside library
    endif()
    set(d ${CMAKE_MATCH_1})
    if(d STREQUAL name)
      message(FATAL_ERROR "area ${name} depends on itself")
    endif()
    if(NOT d IN_LIST areas)
      message(FATAL_ERROR "area ${name} (level ${level}) depends on ${dep}, which is not an area declared "
                          "before it: an area links only lower levels (see src/CMakeLists.txt)")
    endif()
    get_property(dlevel GLOBAL PROPERTY ORV_AREA_${d}_LEVEL)
    get_property(drank GLOBAL PROPERTY ORV_AREA_${d}_RANK)
    if(dlevel GREATER level OR (dlevel EQUAL level AND NOT drank LESS rank))
      message(FATAL_ERROR "area ${name} (level ${level}) depends on ${dep} (level ${dlevel}), "
                          "which is not below it in the layer order")
    endif()
    list(APPEND orv_deps ${d})
  endforeach()

  set(src_dirs ${folder})
  foreach(d IN LISTS dirs)
    if(NOT d STREQUAL ".")
      list(APPEND src_dirs ${folder}/${d})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ORV_AREAS ${name})
  set_property(GLOBAL PROPERTY ORV_AREA_${name}_LEVEL ${level})
  set_property(GLOBAL PROPERTY ORV_AREA_${name}_RANK ${rank})
  set_property(GLOBAL PROPERTY ORV_AREA_${name}_DIRS ${src_dirs})
  set_property(GLOBAL PROPERTY ORV_AREA_${name}_DEPS ${orv_deps})
endfunction()

function(orv_area name)
  cmake_parse_arguments(A "" "LEVEL" "DIRS;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  if(NOT DEFINED A_LEVEL)
    message(FATAL_ERROR "orv_area(${name}) needs a LEVEL")
  endif()
  if(NOT A_DIRS)
    set(A_DIRS .)
  endif()
  _orv_declare_area(${name} ${A_LEVEL} "${A_DIRS}" "${A_DEPENDS};${A_PRIVATE_DEPENDS}")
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

# Writes the declared areas (folders, level, direct area dependencies) for the
# include check in tests/layout/.
function(orv_write_area_graph file)
  get_property(areas GLOBAL PROPERTY ORV_AREAS)
  set(text "set(ORV_AREAS ${areas})\n")
  foreach(a IN LISTS areas)
    foreach(p LEVEL DIRS DEPS)
      get_property(v GLOBAL PROPERTY ORV_AREA_${a}_${p})
      string(APPEND text "set(ORV_AREA_${a}_${p} ${v})\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}")
endfunction()

# Seconds a single test may run before CTest stops it; a suite that needs
# longer says so with TIMEOUT and a comment why.
set(ORV_TEST_TIMEOUT 60 CACHE STRING "Default CTest timeout of one test, in seconds")

# One test program per folder of tests/, discovered by CTest.
#   orv_tests(<name> LIBS <targets>... [LABELS <labels>...] [TIMEOUT <seconds>] [RESOURCE_LOCK <name>])
function(orv_tests name)
  cmake_parse_arguments(A "" "TIMEOUT;RESOURCE_LOCK" "LIBS;LABELS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT ${ORV_TEST_TIMEOUT})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(orv_${name}_tests ${srcs})
  target_include_directories(orv_${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(orv_${name}_tests PRIVATE ${A_LIBS} orv_testsupport GTest::gmock_main)
  set(lock)
  if(A_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${A_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(orv_${name}_tests
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${name};${A_LABELS}" TIMEOUT ${A_TIMEOUT} ${lock})
endfunction()
