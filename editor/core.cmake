# The world editor's core: the model of a world folder, its checks and the command-line modes.
# No window: the editor's window (ui.cmake) and the tests link it.
velk_library(velk_editor_core editor/model.cpp editor/problems.cpp editor/world_analysis.cpp
             editor/command_line.cpp editor/image_header.cpp editor/playtest.cpp)
target_link_libraries(velk_editor_core PUBLIC velk_data velk_text velk_paths)
# --new copies the bundled world's images: from the installed share folder, else from the
# source tree a build folder sits in (a build that was never installed).
target_compile_definitions(velk_editor_core PRIVATE
  VELK_EDITOR_SHARE_DIR="${CMAKE_INSTALL_FULL_DATADIR}/velkarune")
