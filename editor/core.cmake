# The world editor's core: the model of a world folder, its checks and the command-line modes.
# No window: the editor's window (ui.cmake) and the tests link it.
velk_library(velk_editor_core editor/model.cpp editor/problems.cpp editor/world_analysis.cpp
             editor/command_line.cpp editor/image_header.cpp editor/playtest.cpp
             editor/editor_text.cpp editor/terrain_names.cpp editor/background_check.cpp
             editor/edit_script.cpp)
# The checks run on a thread of their own (background_check.h).
find_package(Threads REQUIRED)
target_link_libraries(velk_editor_core PUBLIC velk_data velk_text velk_paths velk_usage
                      Threads::Threads)
# --new copies the bundled world's images: from the installed share folder, else from the
# source tree a build folder sits in (a build that was never installed).
target_compile_definitions(velk_editor_core PRIVATE
  VELK_EDITOR_SHARE_DIR="${CMAKE_INSTALL_FULL_DATADIR}/velkarune"
  VELK_EDITOR_LOCALE_DIR="${CMAKE_INSTALL_FULL_LOCALEDIR}")
# The editor's texts in Japanese (po/): compiled with the editor, found from the build folder.
include(${CMAKE_SOURCE_DIR}/po/po.cmake)
add_dependencies(velk_editor_core velk_editor_catalogue)
# --new writes the default key bindings the package installs beside the bundled world: the
# bytes of packaging/config.txt, built in (re-read whenever that file changes).
file(READ ${CMAKE_SOURCE_DIR}/packaging/config.txt velk_default_config HEX)
string(REGEX REPLACE "(..)" "0x\\1," velk_default_config "${velk_default_config}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/editor/default_config.inc
     CONTENT "${velk_default_config}\n")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/packaging/config.txt)
target_include_directories(velk_editor_core PRIVATE ${CMAKE_BINARY_DIR}/generated)
# Placing, carrying blocks of the map, and the search.
target_sources(velk_editor_core PRIVATE ${CMAKE_SOURCE_DIR}/editor/map_edits.cpp
               ${CMAKE_SOURCE_DIR}/editor/world_search.cpp)
