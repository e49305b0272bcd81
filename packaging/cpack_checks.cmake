# Run by cpack before it makes the package: the programs carry the folders they were built
# for (the installed world, the manual pages' paths), so a package is only made from a build
# configured for where the package puts them. scripts/package configures such a build.
if(NOT CPACK_VELK_INSTALL_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX OR
   NOT CPACK_VELK_INSTALL_BINDIR STREQUAL "games")
  message(FATAL_ERROR
    "This build is configured for ${CPACK_VELK_INSTALL_PREFIX}/${CPACK_VELK_INSTALL_BINDIR}; "
    "the package installs the programs in ${CPACK_PACKAGING_INSTALL_PREFIX}/games. "
    "Make the package with scripts/package.")
endif()
