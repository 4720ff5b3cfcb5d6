# Runs a copy of the game where no assets are: it must exit non-zero, name
# the missing file on stderr, and write no Option.dat.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${MAHJONG} DESTINATION ${WORK})
get_filename_component(exe ${MAHJONG} NAME)
execute_process(COMMAND ${WORK}/${exe} WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(rc EQUAL 0)
  message(FATAL_ERROR "exit status 0 without assets")
endif()
if(NOT err MATCHES "GameData/theme10.mid")
  message(FATAL_ERROR "stderr does not name the missing file: ${err}")
endif()
if(EXISTS ${WORK}/Option.dat)
  message(FATAL_ERROR "Option.dat written after a failed start")
endif()
file(REMOVE_RECURSE ${WORK})
