# The desktop icons, painted at build time from the hero's sprite into the build tree and
# installed into the hicolor theme.
add_executable(velkarune-icongen icons.cpp canvas.cpp characters.cpp)
target_include_directories(velkarune-icongen PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(velkarune-icongen PRIVATE PkgConfig::SDL2)
set(VELK_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_custom_command(OUTPUT ${VELK_ICON_DIR}/256x256/apps/org.velkarune.Velkarune.png
  COMMAND velkarune-icongen ${VELK_ICON_DIR}
  DEPENDS velkarune-icongen
  COMMENT "Painting the desktop icons")
add_custom_target(velk_icons ALL DEPENDS ${VELK_ICON_DIR}/256x256/apps/org.velkarune.Velkarune.png)
install(DIRECTORY ${VELK_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
