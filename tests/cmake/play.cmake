# scripts/play end to end, with the game of this tree:
#   play.ExampleSessionRunsFromTheCallersFolder  the README's example session,
#     run from a folder of its own with relative paths: every file it names
#     lands there, none in the checkout
#   play.PhonePlatformStartsUpToDate  --set platform=android passes the
#     start-up update (served by the local server) and opens the login
# Run with -P, this file is the check itself.
if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  if(MODE STREQUAL "example")
    file(COPY_FILE ${EXAMPLE} ${WORK}/session.txt)
    set(args --script session.txt --screenshot last.png)
    set(files login.png lobby.png lobby.txt last.png)
  else()
    file(WRITE ${WORK}/session.txt "until scene LoginScene 20\nexpect module LoginControl\n")
    set(args --set platform=android --script session.txt)
    set(files)
  endif()
  execute_process(COMMAND env SLOTS_BUILD_DIR=${BUILD_DIR} SLOTS_PLAY_NO_BUILD=1 SDL_AUDIODRIVER=dummy
      ${PLAY} --headless ${args}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scripts/play ${args} exited with ${rc}:\n${out}\n${err}")
  endif()
  foreach(f ${files})
    if(NOT EXISTS ${WORK}/${f})
      message(FATAL_ERROR "the session wrote no ${WORK}/${f}:\n${err}")
    endif()
    if(EXISTS ${ROOT}/${f})
      message(FATAL_ERROR "${f} landed in the checkout, not in the caller's folder")
    endif()
  endforeach()
  return()
endif()

if(TARGET slots AND TARGET fake_server_bin)
  foreach(entry "ExampleSessionRunsFromTheCallersFolder|example" "PhonePlatformStartsUpToDate|phone")
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 mode)
    add_test(NAME play.${name}
      COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DPLAY=${CMAKE_SOURCE_DIR}/scripts/play -DBUILD_DIR=${CMAKE_BINARY_DIR}
        -DROOT=${CMAKE_SOURCE_DIR} -DEXAMPLE=${CMAKE_SOURCE_DIR}/tests/e2e/scripts/example_session.txt
        -DWORK=${CMAKE_BINARY_DIR}/play_test/${name} -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(play.${name} PROPERTIES TIMEOUT 180)
  endforeach()
endif()
