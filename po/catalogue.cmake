# cmake -DSOURCE_DIR=<tree> -DMODE=update|check [-DWORK=<folder>] -P po/catalogue.cmake
# Collects every _("...") and N_("...") of the editor's sources with xgettext.
#   update: merges them into po/ja.po (new texts untranslated, gone ones kept as obsolete).
#   check:  fails unless every collected text has a Japanese translation in po/ja.po that is
#           not fuzzy and msgfmt --check accepts it (printf conversions kept).
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/editor/*.cpp ${SOURCE_DIR}/editor/*.h)
list(SORT sources)
if(NOT WORK)
  set(WORK ${SOURCE_DIR}/po)
endif()
set(pot ${WORK}/velkarune-editor.pot)
execute_process(
  COMMAND xgettext --language=C++ --from-code=UTF-8 --keyword=_ --keyword=N_ --add-comments=TRANSLATORS:
          --package-name=velkarune-editor --no-wrap --sort-by-file --add-location=file -o ${pot} ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
if(MODE STREQUAL "update")
  execute_process(COMMAND msgmerge --quiet --update --backup=none --no-wrap --sort-by-file --add-location=file
                          ${SOURCE_DIR}/po/ja.po ${pot} RESULT_VARIABLE status)
  file(REMOVE ${pot})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "msgmerge failed")
  endif()
  return()
endif()
# msgcmp counts untranslated and fuzzy entries of ja.po as missing.
execute_process(COMMAND msgcmp ${SOURCE_DIR}/po/ja.po ${pot} RESULT_VARIABLE missing)
execute_process(COMMAND msgfmt --check --statistics -o /dev/null ${SOURCE_DIR}/po/ja.po
                RESULT_VARIABLE bad ERROR_VARIABLE statistics)
message(STATUS "po/ja.po: ${statistics}")
if(NOT missing EQUAL 0 OR NOT bad EQUAL 0 OR statistics MATCHES "untranslated|fuzzy")
  message(FATAL_ERROR "po/ja.po does not translate every text of the editor (see above)")
endif()
