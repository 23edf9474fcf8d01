# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the staged package: Debian keeps games in
# /usr/games, so the .deb carries the game there; `cmake --install` keeps PREFIX/bin.
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(MAKE_DIRECTORY ${staged}/games)
file(RENAME ${staged}/bin/fishing ${staged}/games/fishing)
file(GLOB left ${staged}/bin/*)
if(NOT left)
  file(REMOVE_RECURSE ${staged}/bin)
endif()
