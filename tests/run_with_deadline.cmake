# Runs the command after "--" and waits for it at most SECONDS, so a window that never closes
# fails with a message naming it instead of running into CTest's timeout. Its output passes
# through; its exit status must be EXPECT (0 unless given).
#   cmake -DSECONDS=60 [-DEXPECT=1] -P run_with_deadline.cmake -- COMMAND ARGS...
cmake_minimum_required(VERSION 3.25)

set(command "")
set(take OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(take)
    string(REPLACE ";" "\\;" arg "${CMAKE_ARGV${i}}")  # one argument, semicolons and all
    list(APPEND command "${arg}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(take ON)
  endif()
endforeach()
if(NOT DEFINED EXPECT)
  set(EXPECT 0)
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE status TIMEOUT ${SECONDS})
list(JOIN command " " shown)
if(status MATCHES "timeout")
  message(FATAL_ERROR "gave up waiting on ${shown} after ${SECONDS} s")
endif()
if(NOT status EQUAL EXPECT)
  message(FATAL_ERROR "${shown} exited with ${status}, expected ${EXPECT}")
endif()
