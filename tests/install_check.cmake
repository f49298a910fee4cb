# Installs the build into a folder of its own and runs the installed binary from another folder:
# it must find the content the install put beside it, and say so plainly when that is gone.
# Each step gives up after its own deadline, well inside CTest's, and the failure names it
# ("... failed (Process terminated due to timeout)").
set(deadline 15)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE status TIMEOUT ${deadline})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(elsewhere ${PREFIX}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
set(binary ${PREFIX}/bin/skirmish)

execute_process(COMMAND ${binary} check WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out
                TIMEOUT ${deadline})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed check failed (${status}): ${out}")
endif()
execute_process(COMMAND ${binary} sim --fresh --seconds 2 WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out
                TIMEOUT ${deadline})
if(NOT status EQUAL 0 OR NOT out MATCHES "sim: 120 frames")
  message(FATAL_ERROR "the installed sim failed (${status}): ${out}")
endif()

file(RENAME ${PREFIX}/share/skirmish/content ${PREFIX}/share/skirmish/moved)
execute_process(COMMAND ${binary} check WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out
                TIMEOUT ${deadline})
if(status EQUAL 0 OR NOT out MATCHES "no content folder found \\(looked in ${PREFIX}/bin/content, ${PREFIX}/share/skirmish/content\\); give --content DIR")
  message(FATAL_ERROR "without its content the installed binary said (${status}): ${out}")
endif()
execute_process(COMMAND ${binary} check --content ${PREFIX}/share/skirmish/moved
                WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE status OUTPUT_VARIABLE out
                TIMEOUT ${deadline})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--content did not override (${status}): ${out}")
endif()
