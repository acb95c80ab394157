# Layers register component types, data-asset types and start-up hooks from static initialisers
# in files that nothing else references (content names a type, the engine finds it), so every
# layer is linked whole: a plain static link would drop them. Systems are not among them: an
# application's settings name its systems.
function(chute_whole_archive out)
  set(items)
  foreach(library IN LISTS ARGN)
    set(type "")
    if(TARGET ${library})
      get_target_property(type ${library} TYPE)
    endif()
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND items "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
    else()
      list(APPEND items ${library})
    endif()
  endforeach()
  set(${out} ${items} PARENT_SCOPE)
endfunction()

# chute_layer(<target> <dir> [EXCLUDE <subdir>...] [DEPS <target>...])
# Builds every .cpp below <dir> into one library. A layer that has no sources yet is an
# interface library, so that the layers above it can already name it.
function(chute_layer target dir)
  cmake_parse_arguments(LAYER "" "" "EXCLUDE;DEPS" ${ARGN})
  chute_whole_archive(LAYER_DEPS ${LAYER_DEPS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(excluded IN LISTS LAYER_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${excluded}/")
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${LAYER_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${LAYER_DEPS})
  endif()
endfunction()

# chute_test_suite(<target> <dir> [DRIVER_LEAKS] DEPS <target>...)
# One GoogleTest executable per tested layer, registered with CTest case by case. DRIVER_LEAKS:
# the suite loads the graphics driver and windowing libraries, which keep allocations to the end
# of the process and are unloaded before they can be named, so a sanitized run checks it for
# everything but leaks.
function(chute_test_suite target dir)
  cmake_parse_arguments(SUITE "DRIVER_LEAKS" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  chute_whole_archive(SUITE_DEPS ${SUITE_DEPS})
  target_link_libraries(${target} PRIVATE chute_test_support ${SUITE_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The suites' own code is checks and fixtures, not the code under test: the layers keep their
  # optimisation and full debug information, the suites build lighter (line tables still give
  # backtraces and breakpoints by line), which takes a third off compiling the suites.
  if(NOT CHUTE_FULL_TEST_DEBUG_INFO)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
  endif()
  target_compile_definitions(${target} PRIVATE
    CHUTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" CHUTE_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set(environment "")
  if(CHUTE_SANITIZE AND SUITE_DRIVER_LEAKS)
    set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1")
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${environment})
endfunction()
