# The layout viewer's screenshot path end to end: a sample layout drawn off
# screen into a PNG, and the failures that must not report success.
if(TARGET layout-view)
  set(shot_dir ${CMAKE_BINARY_DIR}/layout_view_screenshots)
  set(sample ${SLOTS_RUNTIME_RES_DIR}/ui/samples/ButtonPanel.csb)
  foreach(entry
      "ScreenshotIsWritten|${sample}|${shot_dir}/ButtonPanel.png|0"
      "ScreenshotOfAMissingLayoutFails|${shot_dir}/no_such_layout.csb|${shot_dir}/none.png|1"
      "ScreenshotIntoAMissingFolderFails|${sample}|${shot_dir}/no_such_folder/x.png|1")
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 layout)
    list(GET parts 2 out)
    list(GET parts 3 expect)
    add_test(NAME layout_view.${name}
      COMMAND ${CMAKE_COMMAND} -DVIEWER=$<TARGET_FILE:layout-view> -DLAYOUT=${layout} -DOUT=${out}
        -DEXPECT=${expect} -P ${CMAKE_SOURCE_DIR}/tools/layout_view/screenshot_test.cmake)
  endforeach()
endif()
