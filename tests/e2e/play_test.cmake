# Runs `scripts/play --headless --script` with a short session: the game must
# reach the login scene and write its screenshot, and the server must stop.
file(REMOVE ${SHOT})
get_filename_component(dir ${SHOT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
# The script names its screenshot; the copy written here carries the path.
file(READ ${SCRIPT} text)
string(REPLACE "\${SHOT}" "${SHOT}" text "${text}")
set(script_copy ${dir}/session.txt)
file(WRITE ${script_copy} "${text}")
execute_process(COMMAND env SLOTS_BUILD_DIR=${BUILD_DIR} SLOTS_PLAY_NO_BUILD=1 SDL_AUDIODRIVER=dummy
    ${PLAY} --headless --script ${script_copy}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scripts/play exited with ${rc}:\n${out}\n${err}")
endif()
if(NOT EXISTS ${SHOT})
  message(FATAL_ERROR "the session reported success but wrote no ${SHOT}")
endif()
file(READ ${SHOT} header LIMIT 8 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${SHOT} is not a PNG")
endif()
if(NOT err MATCHES "game server at http://127.0.0.1:")
  message(FATAL_ERROR "the game was not pointed at the local server:\n${err}")
endif()
