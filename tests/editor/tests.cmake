# The world editor's core: writers, the model, its checks and command line (test_editor), and
# a world built through the model from --new and played to its ending by the game itself.
velk_test_suite(editor velk_editor_core velk_data)
if(TARGET test_editor)
  target_compile_definitions(test_editor PRIVATE
    VELK_TEST_EDITOR_SHARE_DIR="${CMAKE_INSTALL_FULL_DATADIR}/velkarune")
endif()
