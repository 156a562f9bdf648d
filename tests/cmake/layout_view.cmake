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

# What the viewer prints: the kind names the layout sources use, the nodes
# the engine adds marked as such, and where a layout smaller than the screen
# (or rooted at a plain node) is centred; a full-screen one stays put.
if(TARGET layout-view)
  set(ui ${SLOTS_RUNTIME_RES_DIR}/ui)
  set(fixtures ${CMAKE_BINARY_DIR}/runtime/fixtures/ui)
  foreach(entry
      "SmallLayoutIsCentredInSourceKinds|${ui}/samples/ButtonPanel.csb|Panel \"panel_bg\"~Text built-in pos=(80,30)~placed: pos=(368,200), centred on the 1136x640 screen|Layout \"panel_bg\""
      "PlainNodeRootIsCentred|${ui}/common/TipsNode.csb|Node \"TipsNode\" pos=(0,0)~placed: pos=(568,320), centred|"
      "FullScreenLayoutStaysPut|${ui}/login/LoginLayer.csb|Layer \"LoginLayer\" pos=(0,0) size=1136x640|placed:"
      "ScrollKindsMatchTheirSource|${fixtures}/Panel.csb|ListView \"listview_content\"~Layout built-in \"innerContainer\"~      Panel \"row1\"~      Panel \"page2\"~  Panel \"clip\"|Layout \"clip\"")
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 layout)
    list(GET parts 2 present)
    list(GET parts 3 absent)
    add_test(NAME layout_view.${name}
      COMMAND ${CMAKE_COMMAND} -DVIEWER=$<TARGET_FILE:layout-view> -DLAYOUT=${layout} -DRES=${SLOTS_RUNTIME_RES_DIR}
        -DOUT=${shot_dir}/output_${name}.png -DPRESENT=${present} -DABSENT=${absent}
        -P ${CMAKE_SOURCE_DIR}/tools/layout_view/output_test.cmake)
  endforeach()
endif()
