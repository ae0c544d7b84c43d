# Shared helpers for every folder's CMakeLists.txt.
#
#   velmo_library(<folder-target> SOURCES ... [DEPS ...])   one library per folder
#   velmo_add_test(<name> SOURCES ... [LIBS ...])            GoogleTest program under CTest
#   velmo_add_bench(<name> SOURCES ... [LIBS ...])           Google Benchmark program
#
# Headers are included from the project root: #include "platform/core/CString.h".

function(velmo_library name)
  cmake_parse_arguments(V "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${V_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  if(V_DEPS)
    target_link_libraries(${name} PUBLIC ${V_DEPS})
  endif()
endfunction()

function(velmo_add_test name)
  cmake_parse_arguments(V "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${V_SOURCES})
  target_link_libraries(${name} PRIVATE ${V_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    VELMO_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    VELMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELMO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMO_TESTING=1"
               TIMEOUT 300)
endfunction()

function(velmo_add_bench name)
  if(NOT VELMO_BENCH)
    return()
  endif()
  cmake_parse_arguments(V "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${V_SOURCES})
  target_link_libraries(${name} PRIVATE ${V_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()
