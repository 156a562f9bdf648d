# The game in a real window: sound files under res/ play through SDL_mixer.
if(TARGET slots)
  add_test(NAME window.SoundFilesUnderResPlay
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:slots> -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DRUNTIME=${CMAKE_BINARY_DIR}/runtime -DSOUND=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/sound/click.wav
      -P ${CMAKE_CURRENT_SOURCE_DIR}/engine/audio/window_sound_test.cmake)
  set_tests_properties(window.SoundFilesUnderResPlay PROPERTIES TIMEOUT 240 SKIP_REGULAR_EXPRESSION "skipped:")
endif()
