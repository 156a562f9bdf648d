# Runs `scripts/play --headless --script` with the guest session on a phone
# platform with the scripted platform bridge: the game must reach the lobby,
# and the picture of the login screen must be kept as a PNG.
#   PLAY, BUILD_DIR, SCRIPT, SHOT
file(REMOVE ${SHOT})
get_filename_component(dir ${SHOT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(READ ${SCRIPT} text)
string(REPLACE "\${SHOT}" "${SHOT}" text "${text}")
set(script_copy ${dir}/guest_session.txt)
file(WRITE ${script_copy} "${text}")
execute_process(COMMAND env SLOTS_BUILD_DIR=${BUILD_DIR} SLOTS_PLAY_NO_BUILD=1 SDL_AUDIODRIVER=dummy
    ${PLAY} --headless --set platform=android --set bridge=fake --script ${script_copy}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scripts/play exited with ${rc}:\n${out}\n${err}")
endif()
if(NOT EXISTS ${SHOT})
  message(FATAL_ERROR "the session reached the lobby but wrote no ${SHOT}")
endif()
file(READ ${SHOT} header LIMIT 8 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${SHOT} is not a PNG")
endif()
