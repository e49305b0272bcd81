# The world editor's table, event, shop, story and problems panels. ImGui is Debian's static
# libimgui.a: linking it here keeps it after this library on every link line, and an
# executable that links it through the shell's target as well still gets one copy (the linker
# takes each archive member once).
add_library(velk_editor_panels STATIC
  ${CMAKE_CURRENT_LIST_DIR}/panel_logic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel_widgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_panels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_panels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/story_problems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unread_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/offscreen_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_panels.cpp)
target_include_directories(velk_editor_panels PUBLIC ${CMAKE_SOURCE_DIR})
# The game's drawing (the message preview) runs on the offscreen host: it draws into a
# software surface, never opens a window of its own, and the readers' error boxes are only
# recorded. The editor's own window is the shell's.
target_link_libraries(velk_editor_panels PUBLIC PkgConfig::IMGUI velk_editor_core velk_ui
                      velk_data velk_platform_offscreen)
