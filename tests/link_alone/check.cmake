# Builds the two-layer project beside this file in BUILD: the upper layer
# links alone, the lower one, which calls up, must not.
#   cmake -DVOIDWAY_SOURCE_DIR=<root> -DBUILD=<dir> -DGENERATOR=<gen> -DCXX=<compiler> -P check.cmake
get_filename_component(here "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)
file(REMOVE_RECURSE "${BUILD}")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${here} -B ${BUILD} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
                        -DVOIDWAY_SOURCE_DIR=${VOIDWAY_SOURCE_DIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "link_alone: the two-layer project does not configure:\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target link_alone_upper
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "link_alone: the upper layer did not link alone:\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target link_alone_lower
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
if(result EQUAL 0)
  message(FATAL_ERROR "link_alone: the lower layer linked alone although it calls the upper one")
endif()
if(NOT "${out}${err}" MATCHES "upper_answer")
  message(FATAL_ERROR "link_alone: the lower layer failed, but not for its call upward:\n${out}${err}")
endif()
message(STATUS "link_alone: the call upward is refused by the linker")
