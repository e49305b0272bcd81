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
include(${CMAKE_CURRENT_LIST_DIR}/ui/panels/panels.cmake OPTIONAL)

# The window's pieces: shell, map view, play-test. The model and the panels come from the
# editor's other libraries when they are there.
velk_library(velk_editor_ui editor/ui/*.cpp)
# The model and the panels first: static libraries link in order, and the readers they use
# report through the platform listed after them.
foreach(part velk_editor_core velk_editor_panels)
  if(TARGET ${part})
    target_link_libraries(velk_editor_ui PUBLIC ${part})
  endif()
endforeach()
# The game's readers report through the platform's message box: the editor links the offscreen
# host, which records the boxes instead of showing them (the model reports problems itself),
# and on which the game's own message window draws the previews.
target_link_libraries(velk_editor_ui PUBLIC velk_imgui_backends velk_data velk_app_base velk_text
                      velk_paths velk_platform_offscreen)
target_compile_definitions(velk_editor_ui PUBLIC
  VELK_FONT_PATH="/usr/share/fonts/opentype/unifont/unifont_jp.otf")

add_executable(velkarune-editor editor/main.cpp)
target_link_libraries(velkarune-editor PRIVATE velk_editor_ui)
install(TARGETS velkarune-editor RUNTIME DESTINATION ${VELK_INSTALL_BINDIR})
