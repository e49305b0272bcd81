# The world editor's window: Dear ImGui from Debian's libimgui-dev on the game's SDL2. The
# package ships the library itself but its SDL2 and SDL_Renderer backends only as example
# sources, so they are compiled here (without our warning flags: they are not our code).
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
set(VELK_IMGUI_BACKENDS /usr/share/doc/libimgui-dev/examples/backends)
add_library(velk_imgui_backends STATIC
  ${VELK_IMGUI_BACKENDS}/imgui_impl_sdl.cpp
  ${VELK_IMGUI_BACKENDS}/imgui_impl_sdlrenderer.cpp)
target_compile_options(velk_imgui_backends PRIVATE -w)
target_include_directories(velk_imgui_backends PUBLIC /usr/include/imgui/backends)
target_link_libraries(velk_imgui_backends PUBLIC PkgConfig::IMGUI PkgConfig::SDL2)

# The table, event, story and problems panels.
include(${CMAKE_CURRENT_LIST_DIR}/ui/panels/panels.cmake)

# The window's pieces: shell, map view, the game's frames as textures.
velk_library(velk_editor_ui editor/ui/editor_app.cpp editor/ui/imgui_host.cpp editor/ui/map_view.cpp
             editor/ui/layout_check.cpp editor/ui/input_queue.cpp
             editor/ui/world_sprites.cpp editor/ui/game_frame_texture.cpp)
# The model and the panels first: static libraries link in order, and the readers they use
# report through the platform listed after them.
target_link_libraries(velk_editor_ui PUBLIC velk_editor_core velk_editor_panels)
# The game's readers report through the platform's message box: the editor links the offscreen
# host, which records the boxes instead of showing them (the model reports problems itself),
# and on which the game's own message window draws the previews.
target_link_libraries(velk_editor_ui PUBLIC velk_imgui_backends velk_data velk_ui velk_text
                      velk_paths velk_platform_offscreen)

add_executable(velkarune-editor editor/ui/main.cpp)
target_link_libraries(velkarune-editor PRIVATE velk_editor_ui)
install(TARGETS velkarune-editor RUNTIME DESTINATION ${VELK_INSTALL_BINDIR})
# The search window.
target_sources(velk_editor_ui PRIVATE ${CMAKE_SOURCE_DIR}/editor/ui/search_window.cpp)
