# The Debian package (`make package`, or `cpack -G DEB` in the build folder): the programs and what
# packaging/ installs, its dependencies read from the programs' shared libraries, plus the font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pipfold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PIPFOLD_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice-merging puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Pipfold is a dice-merging puzzle for a portrait window. Drag a group of
one or two dice onto the five by five board: three or more equal dice that
touch along an edge merge into one die of the next value, chains of merges
double a combo multiplier, and touching sevens explode and take their
neighbours along.
.
The package also holds pipfold-sim, which plays the game headless from
scenario files or lets a bot play whole games.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PIPFOLD_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)            # pipfold_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so not found above: the font (the program opens Debian's Quicksand by its path) and what
# SDL and the driver's warm-up open at run time (LD_DEBUG=files shows them): a window takes libGL.so.1
# (libgl1, with Mesa's GLX) and libEGL.so.1; the offscreen pictures (--screenshot, --icon) take
# libEGL.so.1 with Mesa's EGL (libegl1) and libGLESv2.so.2 (libgles2); both draw with Mesa's driver
# (swrast_dri.so, libgl1-mesa-dri), which Mesa's EGL alone does not bring.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand, libgl1, libegl1, libgles2, libgl1-mesa-dri")
# Debian keeps games' programs in /usr/games (an install elsewhere keeps them in bin/): the staged
# files move there before the package is made.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/GamesFolder.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Only what the game installs: nothing from the test and benchmark libraries the build also finds.
set(CPACK_DEB_COMPONENT_INSTALL OFF)
# cpack stamps the package's files with SOURCE_DATE_EPOCH: the same time as the manual pages, unless
# the builder sets another (packaging/CMakeLists.txt).
file(WRITE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake
  "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n  set(ENV{SOURCE_DATE_EPOCH} ${PIPFOLD_SOURCE_DATE_EPOCH})\nendif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)
