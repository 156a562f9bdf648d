# The game in its window (under a private X server, SDL's dummy sound device)
# sounds a button's click through SDL_mixer: without the file it says it
# cannot play it (the silent stand-in never would), with a real file under
# res/ it plays it without complaint.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("skipped: xvfb-run is not installed (apt-get install xvfb xauth)")
  return()
endif()
set(work ${BUILD_DIR}/window_sound_test)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(COPY ${RUNTIME}/res DESTINATION ${work}/runtime)
file(REMOVE ${work}/runtime/res/sound/button.mp3)
file(WRITE ${work}/session.txt "until scene LoginScene 10\ntap btn_test\nframes 10\n")

function(run_window out_var)
  # The leak check is for the test programs; a display driver's allocations
  # are not this test's subject.
  execute_process(COMMAND ${XVFB_RUN} -a env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
      ${GAME} --set RES_ROOT=${work}/runtime --script ${work}/session.txt
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the windowed session failed (${rc}):\n${out}\n${err}")
  endif()
  set(${out_var} "${out}\n${err}" PARENT_SCOPE)
endfunction()

run_window(silent)
if(NOT silent MATCHES "audio: cannot play \"sound/button.mp3\" \\(file not found\\)")
  message(FATAL_ERROR "the click was not asked of the sound device:\n${silent}")
endif()

# SDL_mixer tells formats by their content, so a short WAV stands in for the mp3.
file(MAKE_DIRECTORY ${work}/runtime/res/sound)
configure_file(${SOUND} ${work}/runtime/res/sound/button.mp3 COPYONLY)
run_window(sounding)
if(sounding MATCHES "cannot play \"sound/button.mp3\"")
  message(FATAL_ERROR "a real sound file did not play:\n${sounding}")
endif()
