# The tour of the whole game through scripts/play: every screen a player
# meets, on the desktop and on a phone, one picture each, with a gallery
# (index.html) under test_artifacts/tour.
if(TARGET slots AND TARGET fake_server_bin AND EXISTS ${CMAKE_SOURCE_DIR}/scripts/play)
  add_test(NAME play.TheWholeGameToured
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/tour_test.sh ${CMAKE_SOURCE_DIR}/scripts/play
      ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts ${CMAKE_BINARY_DIR}/test_artifacts/tour)
  set_tests_properties(play.TheWholeGameToured PROPERTIES TIMEOUT 400)
endif()
