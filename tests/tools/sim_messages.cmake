# mahjong-sim's messages as a shell sees them: bad input is one line with
# exit status 2 and never echoes a control byte; a failed game is named with
# the seed that replays it; a job the system cannot start is status 1 with
# the reason.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(ASCII 27 esc)
string(ASCII 7 bell)

# Runs the simulator; sets status and err (stderr, one string).
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE err
                  OUTPUT_QUIET TIMEOUT 120)
  set(status ${status} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_one_line what want_status pattern)
  if(NOT status EQUAL want_status)
    message(SEND_ERROR "${what}: status ${status}, not ${want_status}: ${err}")
  endif()
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(SEND_ERROR "${what}: ${count} lines: ${err}")
  endif()
  if(err MATCHES "[${esc}${bell}\r]")
    message(SEND_ERROR "${what}: a control byte reaches the terminal: ${err}")
  endif()
  if(NOT err MATCHES "${pattern}")
    message(SEND_ERROR "${what}: no \"${pattern}\" in: ${err}")
  endif()
endfunction()

# Bad input: what the one line must say, then the arguments.
function(bad pattern)
  string(REPLACE ";" " " shown "${ARGN}")
  run(${SIM} ${ARGN})
  expect_one_line("${shown}" 2 "${pattern}")
endfunction()
bad("unknown option \"--frobnicate\\\\x1bc\"" "--frobnicate${esc}c")
bad("unknown player \"\\\\x07x\"" --players "base,random,${bell}x,base")
bad("\"1\\\\x1b\"" --rule "Kuitan=1${esc}")
# An empty argument, which CMake would drop, through the shell.
run(sh -c "exec \"$0\" --log ''" ${SIM})
expect_one_line("--log ''" 2 "--log needs a directory")
bad("--games takes a number from 1 to 100000000, not \" 5\"" --games " 5")
bad("not \"\\\\x097\"" --seed "\t7")
bad("not \"\\+2\"" --jobs +2)
bad("not \" 1\"" --rule "LastRound= 1")
bad("--record-date: \"2026-12-14\" is not YYYY-MM-DD hh:mm or none" --record-date 2026-12-14)

# A game that fails (its record cannot take the place of a directory) is
# named, with the seed and the numbers that replay it alone, and why; of
# two jobs' failures the first game's is told.
file(MAKE_DIRECTORY ${WORK}/logs/4.json ${WORK}/logs/5.json)
run(${SIM} --games 2 --from 4 --seed 9 --jobs 2 --log logs --players random --rule LastRound=0
    --rule NotenDealerLoses[0]=1)
expect_one_line("a failed game" 1
  "^mahjong-sim: game 4 of seed 9: the game record could not be written: Is a directory \\(--seed 9 --from 4 --games 1 replays it alone\\)\n$")

# No process for a job: an unprivileged user allowed one process (root is
# not held by the limit, so root runs it as nobody).
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(as_user)
if(uid EQUAL 0)
  set(as_user setpriv --reuid=65534 --regid=65534 --clear-groups)
endif()
run(${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${as_user} prlimit --nproc=1 ${SIM} --games 2 --jobs 2)
expect_one_line("no process for a job" 1 "^mahjong-sim: cannot start job [12] of 2: fork: [^\n]+\n$")

file(REMOVE_RECURSE ${WORK})
