# The Debian package of the program: `cpack -G DEB` in the build folder, after the build.
# It holds what `cmake --install` puts in place, under /usr.
set(CPACK_PACKAGE_NAME "t4a-rivo")
set(CPACK_PACKAGE_VENDOR "VexaLabs")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mapping editor for the T4-A and T4-B DAW control surfaces")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "T4-A Rivo developers <t4a-rivo@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# The libraries the program links come from dpkg-shlibdeps; the ones it opens at run time
# are named here: the X11 libraries JUCE opens, libcurl (libcurl.so.4, opened by JUCE at
# the first web request) and cairo (opened when the first sheet is drawn).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, libxinerama1, libxrandr2, libxcursor1, libxrender1, libcurl4, libcairo2, fonts-dejavu-core")
include(CPack)
