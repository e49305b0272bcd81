# The editor's message catalogue: po/ja.po compiled by msgfmt (Debian's gettext) into
# <build>/locale/ja/LC_MESSAGES/velkarune-editor.mo, where the editor and the tests find it
# from the build folder, and installed under share/locale. English needs no catalogue: the
# texts in the source are English. `cmake --build B --target editor-po` brings po/ja.po up to
# date with the sources (new texts appear untranslated; the catalogue test then fails).
find_program(VELK_MSGFMT msgfmt)
if(NOT VELK_MSGFMT)
  message(FATAL_ERROR "msgfmt is missing: install Debian's gettext (scripts/deps)")
endif()
set(velk_editor_mo ${CMAKE_BINARY_DIR}/locale/ja/LC_MESSAGES/velkarune-editor.mo)
add_custom_command(
  OUTPUT ${velk_editor_mo}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/ja/LC_MESSAGES
  COMMAND ${VELK_MSGFMT} --check -o ${velk_editor_mo} ${CMAKE_SOURCE_DIR}/po/ja.po
  DEPENDS ${CMAKE_SOURCE_DIR}/po/ja.po
  COMMENT "Compiling the editor's Japanese catalogue")
add_custom_target(velk_editor_catalogue ALL DEPENDS ${velk_editor_mo})
install(FILES ${velk_editor_mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/ja/LC_MESSAGES)

add_custom_target(editor-po
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DMODE=update
          -P ${CMAKE_SOURCE_DIR}/po/catalogue.cmake
  COMMENT "Updating po/ja.po from the editor's sources")
