# Fails, naming the file and the include, when game code reaches past the engine's public
# headers. Run as: cmake -DROOT=<source folder> -P check_game_includes.cmake
#
# - A file of game/ may include the standard library, "game/..." and "engine/..." headers
#   outside any internal/ folder: no app code, no engine internals, no third-party header.
# - Every engine header game/ reaches, directly or through other engine headers, includes only
#   the standard library and engine headers: a library type there would reach the game too.
#
# Standard headers are the bare names (<vector>, <cstdint>); every library header has a folder
# or an extension (<glm/glm.hpp>, <sqlite3.h>, <SDL.h>).
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "pass -DROOT=<source folder>")
endif()

set(include_line "^[ \t]*#[ \t]*include[ \t]*([<\"][^>\"]*[>\"])")

function(is_standard header out)
  if(header MATCHES "^<[A-Za-z0-9_]+>$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE game_files RELATIVE ${ROOT} ${ROOT}/game/*.h ${ROOT}/game/*.cpp)
list(SORT game_files)

set(problems "")
set(queue ${game_files})
set(seen ${game_files})
foreach(file ${game_files})
  set(reached_from_${file} "")
endforeach()

while(queue)
  list(POP_FRONT queue file)
  string(REGEX MATCH "^game/" in_game "${file}")
  if(in_game)
    set(where "${file}")
  else()
    set(where "${file} (reached from ${reached_from_${file}})")
  endif()
  file(STRINGS ${ROOT}/${file} lines REGEX "${include_line}")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "${include_line}" ignored "${line}")
    set(header "${CMAKE_MATCH_1}")
    is_standard("${header}" standard)
    if(standard)
      continue()
    endif()
    string(REGEX MATCH "^\"(engine|game)/[^\"]*\"$" ours "${header}")
    if(in_game)
      string(REGEX MATCH "^\"engine/(.*/)?internal/" internal "${header}")
      set(allowed "${ours}")
      if(internal)
        set(allowed "")
      endif()
    else()
      string(REGEX MATCH "^\"engine/" allowed "${header}")
    endif()
    if(NOT allowed)
      list(APPEND problems "${where}: includes ${header}")
      continue()
    endif()
    string(REGEX REPLACE "^\"(.*)\"$" "\\1" path "${header}")
    if(NOT path IN_LIST seen AND EXISTS ${ROOT}/${path})
      list(APPEND seen ${path})
      list(APPEND queue ${path})
      if(in_game)
        set(reached_from_${path} "${file}")
      else()
        set(reached_from_${path} "${reached_from_${file}}")
      endif()
    endif()
  endforeach()
endwhile()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "game code reaches past the engine's public headers:\n${text}")
endif()
