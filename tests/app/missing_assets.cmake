# Runs a copy of the game where no assets are: it must exit non-zero, name
# a missing catalogue file on stderr, and write no Option.dat.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${MAHJONG} DESTINATION ${WORK})
get_filename_component(exe ${MAHJONG} NAME)
execute_process(COMMAND ${WORK}/${exe} WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(rc EQUAL 0)
  message(FATAL_ERROR "exit status 0 without assets")
endif()
# Which file comes first is the catalogue's business; the message must name
# one of its folders beside the program, and a file that is indeed missing.
if(NOT err MATCHES "mahjong: cannot load ([^\n]*/(001|GameData)/[^\n:]+): [^\n]+")
  message(FATAL_ERROR "stderr does not name the missing file: ${err}")
endif()
set(named ${CMAKE_MATCH_1})
if(EXISTS ${named} OR NOT named MATCHES "^${WORK}/")
  message(FATAL_ERROR "stderr names ${named}, not a missing file beside the program")
endif()
if(EXISTS ${WORK}/Option.dat)
  message(FATAL_ERROR "Option.dat written after a failed start")
endif()
file(REMOVE_RECURSE ${WORK})
