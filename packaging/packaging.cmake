# What the install adds to the programs and the world for a Debian system (the copyright file,
# the changelog, the README, the third-party notices, the manual pages, lintian's overrides), and the
# Debian package CPack makes of it (`cmake --build DIR --target package`, as scripts/package
# does). The package is made only from a build configured the way scripts/package configures
# it: prefix /usr and the programs in games/, so the paths built into them are the installed
# ones.

set(VELK_MAINTAINER "Velkarune developers <velkarune@velkarune.org>" CACHE STRING
    "The Debian package's maintainer, also named in its changelog")
set(VELK_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/velkarune)
set(velk_out ${CMAKE_BINARY_DIR}/packaging)

# The release: CHANGELOG.md's newest section, which must be the project's VERSION (the
# release test checks the rest: metainfo, changelog, man pages).
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG.md velk_release REGEX "^## " ENCODING UTF-8)
list(GET velk_release 0 velk_release)
if(velk_release MATCHES "^## ([^ ]+) +— +([0-9-]+)")
  set(VELK_RELEASE_VERSION ${CMAKE_MATCH_1})
  set(VELK_RELEASE_DATE ${CMAKE_MATCH_2})
else()
  message(FATAL_ERROR "CHANGELOG.md has no \"## VERSION — YYYY-MM-DD\" section")
endif()
if(NOT VELK_RELEASE_VERSION STREQUAL PROJECT_VERSION)
  message(WARNING "CHANGELOG.md's newest version is ${VELK_RELEASE_VERSION}, the project's "
                  "VERSION is ${PROJECT_VERSION}: give the version its section")
endif()

# copyright: machine-readable (DEP-5), with the full text of CC BY 4.0, which Debian's
# common-licenses lacks.
file(READ ${CMAKE_SOURCE_DIR}/LICENSES/CC-BY-4.0.txt velk_cc_by)
string(STRIP "${velk_cc_by}" velk_cc_by)
string(REPLACE "\n" "\n " velk_cc_by " ${velk_cc_by}")
foreach(pass 1 2)  # twice: two empty lines in a row share a line break
  string(REPLACE "\n \n" "\n .\n" velk_cc_by "${velk_cc_by}")
endforeach()
set(VELK_LICENSE_CC_BY "${velk_cc_by}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${velk_out}/copyright @ONLY)

# changelog.gz, in Debian's changelog format, from CHANGELOG.md; compressed as dh_compress
# does (no name or time stamp in the gzip header, so the bytes are reproducible).
add_custom_command(OUTPUT ${velk_out}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/CHANGELOG.md
          -DOUTPUT=${velk_out}/changelog -DPACKAGE=velkarune -DMAINTAINER=${VELK_MAINTAINER}
          -P ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake
  COMMAND gzip -9nkf ${velk_out}/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake
  COMMENT "Writing the package's changelog.gz" VERBATIM)

# README.md.gz: the README, compressed the same way, as Debian compresses a document that
# large.
add_custom_command(OUTPUT ${velk_out}/README.md.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/README.md ${velk_out}/README.md
  COMMAND gzip -9nf ${velk_out}/README.md
  DEPENDS ${CMAKE_SOURCE_DIR}/README.md
  COMMENT "Writing the package's README.md.gz" VERBATIM)

# Manual pages (section 6, games): the version and date of the release, the installed world's
# folder.
set(VELK_WORLD_DIR ${CMAKE_INSTALL_FULL_DATADIR}/velkarune)
set(velk_man_pages)
foreach(page velkarune velkarune-editor velkarune-replay)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/man/${page}.6.in ${velk_out}/man/${page}.6 @ONLY)
  add_custom_command(OUTPUT ${velk_out}/man/${page}.6.gz
    COMMAND gzip -9nkf ${velk_out}/man/${page}.6
    DEPENDS ${velk_out}/man/${page}.6 VERBATIM)
  list(APPEND velk_man_pages ${velk_out}/man/${page}.6.gz)
endforeach()
add_custom_target(velk_package_docs ALL
                  DEPENDS ${velk_out}/changelog.gz ${velk_out}/README.md.gz ${velk_man_pages})

# A stripped install (the package) strips the programs as Debian's dh_strip does: the
# compilers' .comment section and the .note section go too.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program velkarune velkarune-editor velkarune-replay)
      set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VELK_INSTALL_BINDIR}/\${program}\")
      if(EXISTS \"\${file}\")
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                        --remove-section=.note \"\${file}\" COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endif()")
install(FILES ${velk_out}/copyright ${velk_out}/changelog.gz ${velk_out}/README.md.gz
              ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt
        DESTINATION ${VELK_DOCDIR})
install(FILES ${velk_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME velkarune)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkarune)
set(CPACK_PACKAGE_VENDOR "Velkarune developers")
set(CPACK_PACKAGE_CONTACT "${VELK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small turn-based role-playing game in Japanese")
# The extended description: CPack indents each line by one space, as apt shows a paragraph.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Lead the hero across a tile map seen from above: move within a range set by
the terrain, investigate, shop, rest, equip and use items, and fight
turn-based battles against enemies that stand guard or chase you. The story
is told through scripted events; the ending tells how many rounds it took.
The world is plain data files and images, so players can write worlds of
their own: the package includes the world editor (velkarune-editor) and a
runner that plays recorded sessions back (velkarune-replay).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-unifont")
set(CPACK_STRIP_FILES ON)
# Read by cpack_checks.cmake when the package is made.
set(CPACK_VELK_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_VELK_INSTALL_BINDIR "${VELK_INSTALL_BINDIR}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_checks.cmake)
include(CPack)
