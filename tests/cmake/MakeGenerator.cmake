# Configures the project with the Unix Makefiles generator in a fresh folder and builds the object
# of the compiled resource tables, whose generator writes into a folder that make does not create.
#
#   cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch folder> -DMAKE=<make> -P MakeGenerator.cmake

file(REMOVE_RECURSE "${WORK_DIR}")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G "Unix Makefiles"
          -DCMAKE_BUILD_TYPE=Debug -DVELMO_TESTS=OFF -DVELMO_BENCH=OFF
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring with Unix Makefiles failed:\n${output}")
endif()

# The object's make target, as the generator names it in the folder's Makefile.
execute_process(
  COMMAND "${MAKE}" -C "${WORK_DIR}/platform/res" __/__/generated/platform/res/VelmoRazoraridozRes.o
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building the resource tables with make failed:\n${output}")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
