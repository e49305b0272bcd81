# The editor's panels driven headlessly: an ImGui context without a window, the model and the
# offscreen platform (velk_editor_panels comes with the editor, editor/ui.cmake).
file(GLOB editor_panels_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(test_editor_panels ${editor_panels_sources})
target_link_libraries(test_editor_panels PRIVATE velk_editor_panels velk_menus velk_test_support)
gtest_discover_tests(test_editor_panels WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS editor_panels)
