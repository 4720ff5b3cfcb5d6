# The real game outside the test harness: with no display to open a window
# on it refuses to start, in one line and with status 1, and writes nothing
# (SDL would otherwise fall back to its offscreen driver and the game would
# run unseen until killed). Asked for by SDL_VIDEODRIVER, as the tests and
# benches do, the offscreen driver runs the game.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(clean --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy
          ASAN_OPTIONS=detect_leaks=0)

function(refuses what reason)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${clean} ${ARGN} ${MAHJONG} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 30)
  if(NOT status EQUAL 1)
    message(SEND_ERROR "${what}: status ${status}, not 1: ${err}")
  endif()
  if(NOT err STREQUAL "cannot open a window: ${reason}\n")
    message(SEND_ERROR "${what}: not the one line \"cannot open a window: ${reason}\": ${err}")
  endif()
  if(EXISTS ${WORK}/Option.dat)
    message(SEND_ERROR "${what}: Option.dat written")
    file(REMOVE ${WORK}/Option.dat)
  endif()
endfunction()

refuses("no DISPLAY" "no display (DISPLAY is not set)")
refuses("a display that cannot be opened" "the display \":97\" cannot be opened" DISPLAY=:97)

# Asked for: the game runs until a quit signal, which saves the settings.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${clean} SDL_VIDEODRIVER=offscreen timeout -s TERM 5 ${MAHJONG}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL 124)
  message(SEND_ERROR "the offscreen driver asked for: status ${status}, not still running at the signal: ${err}")
endif()
if(NOT EXISTS ${WORK}/Option.dat)
  message(SEND_ERROR "the offscreen driver asked for: no Option.dat after SIGTERM: ${err}")
endif()
file(REMOVE_RECURSE ${WORK})
