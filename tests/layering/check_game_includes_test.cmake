# The include check against small source trees, one per case: each must fail naming the file
# and the include, or pass when nothing is wrong. Run as:
#   cmake -DCHECK=<check_game_includes.cmake> -DWORK=<scratch folder> -P check_game_includes_test.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")

# case(<name> <expected output, or CLEAN> <file> <text> [<file> <text>]...)
function(case name expected)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  set(files ${ARGN})
  while(files)
    list(POP_FRONT files path text)
    string(REPLACE "|" "\n" text "${text}")
    file(WRITE ${root}/${path} "${text}\n")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 10)
  if(rc MATCHES "timeout")
    set(failures "${failures}\n${name}: gave up waiting on the include check after 10 s"
        PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  if(expected STREQUAL "CLEAN")
    if(NOT rc EQUAL 0)
      set(failures "${failures}\n${name}: expected to pass, got: ${out}" PARENT_SCOPE)
    endif()
  else()
    string(FIND "${out}" "${expected}" at)
    if(rc EQUAL 0 OR at EQUAL -1)
      set(failures "${failures}\n${name}: expected a failure naming '${expected}', got: ${out}"
          PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(public "engine/core/math.h" "#pragma once|#include <cstdint>")

case(clean CLEAN
  game/a.h "#include <vector>|#include \"engine/core/math.h\"|#include \"game/b.h\""
  game/b.h "#include <string>"
  ${public})
case(engine_internal "game/a.cpp: includes \"engine/core/internal/glm_convert.h\""
  game/a.cpp "#include \"engine/core/internal/glm_convert.h\"")
case(app_code "game/a.h: includes \"app/render/window.h\""
  game/a.h "#include \"app/render/window.h\"")
case(math_library "game/x/a.h: includes <glm/glm.hpp>"
  game/x/a.h "#include <vector>|  #  include <glm/glm.hpp>")
case(json_library "game/a.cpp: includes <nlohmann/json.hpp>"
  game/a.cpp "#include <nlohmann/json.hpp>")
case(library_without_folder "game/a.cpp: includes <sqlite3.h>"
  game/a.cpp "#include <sqlite3.h>")
case(window_library "game/a.cpp: includes <SDL.h>"
  game/a.cpp "#include <SDL.h>")
case(library_behind_public_header
  "engine/core/math.h (reached from game/a.h): includes <glm/glm.hpp>"
  game/a.h "#include \"engine/core/math.h\""
  engine/core/math.h "#include <glm/glm.hpp>")
case(library_two_headers_deep
  "engine/core/inner.h (reached from game/a.h): includes <Recast.h>"
  game/a.h "#include \"engine/core/outer.h\""
  engine/core/outer.h "#include \"engine/core/inner.h\""
  engine/core/inner.h "#include <Recast.h>")
case(engine_header_includes_game
  "engine/core/math.h (reached from game/a.h): includes \"game/b.h\""
  game/a.h "#include \"engine/core/math.h\""
  game/b.h "#pragma once"
  engine/core/math.h "#include \"game/b.h\"")
# An internal header a public one holds by value is fine while it is library-free itself.
case(library_free_internal_behind_public CLEAN
  game/a.h "#include \"engine/tween/tween_system.h\""
  engine/tween/tween_system.h "#include \"engine/tween/internal/record.h\""
  engine/tween/internal/record.h "#include <cstdint>")

if(failures)
  message(FATAL_ERROR "the include check is wrong:${failures}")
endif()
