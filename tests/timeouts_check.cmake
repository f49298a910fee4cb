# Every test CTest runs has a timeout of its own, so a hang fails fast and by name rather than
# after CTest's default of 25 minutes. Run as:
#   cmake -DBUILD=<build folder> -DCTEST=<ctest> -P timeouts_check.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CTEST} --show-only=json-v1 WORKING_DIRECTORY ${BUILD}
                RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE problem TIMEOUT 30)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest --show-only in ${BUILD} failed (${status}): ${problem}")
endif()
string(JSON count LENGTH "${listing}" tests)
string(REGEX MATCHALL "\"name\" : \"TIMEOUT\"" timeouts "${listing}")
list(LENGTH timeouts timed)
if(timed EQUAL count)
  message(STATUS "${count} tests, each with a timeout")
  return()
endif()
# Only on failure: naming them reads the listing once per test.
math(EXPR last "${count} - 1")
set(missing "")
foreach(i RANGE ${last})
  string(JSON test GET "${listing}" tests ${i})
  if(NOT test MATCHES "\"name\" : \"TIMEOUT\"")
    string(JSON name GET "${test}" name)
    list(APPEND missing ${name})
  endif()
endforeach()
list(JOIN missing "\n  " shown)
message(FATAL_ERROR "${count} tests, ${timed} with a TIMEOUT; without one:\n  ${shown}")
