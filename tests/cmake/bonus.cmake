# The game headless against the local game server, one player twice: the
# first login of a day shows the daily bonus and collects it, then the
# hourly bonus; an hour later on the server's clock the hourly bonus is due
# again. The pictures of both visits stay under test_artifacts/bonus.
if(TARGET slots AND TARGET fake_server_bin)
  add_test(NAME play.DailyAndHourlyBonusesAreCollected
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/lobby/bonus_play_test.sh $<TARGET_FILE:slots>
      $<TARGET_FILE:fake_server_bin> ${CMAKE_BINARY_DIR}/runtime/res/config
      ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/lobby/bonus_first_login.txt
      ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/lobby/bonus_next_hour.txt
      ${CMAKE_BINARY_DIR}/test_artifacts/bonus)
  set_tests_properties(play.DailyAndHourlyBonusesAreCollected PROPERTIES TIMEOUT 180)
endif()
