# The Debian package of the game: `make package` (cpack -G DEB in the build).
set(CPACK_PACKAGE_NAME zenk)
set(CPACK_PACKAGE_VENDOR "The ZENK team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile push puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "ZENK is a small push puzzle on a board of 14 x 10 cells.\n\
Walk the figure and push pieces of four kinds: pieces of one kind merge,\n\
pieces of different kinds collide, and holes swallow them. A level is\n\
solved when no piece is left; fifteen levels are played in order.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ZENK maintainers <maintainers@users.noreply.c-seed-e723b326.example>")
# What dpkg-shlibdeps finds for the game and the solver on Debian 12. The
# tune is an XM module, which Debian's SDL_mixer plays through libmikmod.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 11), libgcc-s1 (>= 3.0), libsdl1.2debian (>= 1.2.15), libsdl-mixer1.2 (>= 1.2.12)")
