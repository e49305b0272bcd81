# The world editor's table, event, shop, story and problems panels. Only the Dear ImGui headers
# are used here: the executable that links this library links ImGui itself (libimgui.a from
# libimgui-dev), once.
if(NOT TARGET velk_editor_panels)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VELK_IMGUI REQUIRED IMPORTED_TARGET imgui)
  add_library(velk_editor_panels STATIC
    ${CMAKE_CURRENT_LIST_DIR}/panel_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_preview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panel_widgets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/table_panels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/event_panels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/story_problems.cpp
    ${CMAKE_CURRENT_LIST_DIR}/offscreen_frame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_frame_texture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_panels.cpp)
  target_include_directories(velk_editor_panels PUBLIC ${CMAKE_SOURCE_DIR} ${VELK_IMGUI_INCLUDE_DIRS})
  # The game's drawing (the message preview) runs on the offscreen host: it draws into a
  # software surface, never opens a window of its own, and the readers' error boxes are only
  # recorded. The editor's own window is the shell's.
  target_link_libraries(velk_editor_panels PUBLIC velk_editor_core velk_menus velk_app_base velk_data
                        velk_platform_offscreen)
endif()
