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
  # gtest_discover_tests splits every list in PROPERTIES, escaped or not, so no value may hold
  # a semicolon: one variable goes in ENVIRONMENT, the other in ENVIRONMENT_MODIFICATION.
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "VELMO_TESTING=set:1"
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

# Resource scripts, compiled by tools/rc_compile.py at build time.
#
#   velmo_compile_resources(<rc file> <output .cpp> <symbol> <register ON|OFF>)
#   velmo_add_resources(<target> <rc file>)   a test's own script, searched before the program's
function(velmo_compile_resources rc out symbol register)
  set(extra "")
  if(register)
    set(extra --register)
  endif()
  # Make-based generators leave the output's folder to the command; tools/rc_compile.py
  # writes into it without creating it.
  get_filename_component(out_dir "${out}" DIRECTORY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/rc_compile.py ${rc} -o ${out} --symbol ${symbol}
            --depfile ${out}.d ${extra}
    DEPENDS ${rc} ${PROJECT_SOURCE_DIR}/tools/rc_compile.py
            ${PROJECT_SOURCE_DIR}/platform/res/WinStyles.h ${PROJECT_SOURCE_DIR}/platform/res/AfxRes.h
    DEPFILE ${out}.d
    COMMENT "Compiling resources ${rc}"
    VERBATIM)
endfunction()

function(velmo_add_resources target rcfile)
  get_filename_component(rc "${rcfile}" ABSOLUTE)
  get_filename_component(base "${rc}" NAME_WE)
  string(MAKE_C_IDENTIFIER "VelmoRes_${target}_${base}" symbol)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
  velmo_compile_resources(${rc} ${out} ${symbol} ON)
  target_sources(${target} PRIVATE ${out})
  target_link_libraries(${target} PRIVATE velmo_platform_res)
endfunction()
