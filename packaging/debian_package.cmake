# The Debian package, made by CPack from the install rules; included from the
# top-level list so that CPack sees these settings.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stormflow)
set(CPACK_PACKAGE_VENDOR "The stormflow developers")
set(CPACK_PACKAGE_CONTACT "${STORMFLOW_MAINTAINER}")
# The synopsis; CPack puts it before the long description.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "storm water design flow calculator (SNiP 2.04.03-85)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A desktop calculator for engineers who design rain sewers. From the rain
intensity, the placement parameter, the rain duration and the drained area
it works out, by the Russian building code SNiP 2.04.03-85, the design flow
for three classes of terrain slope and the maximum volume of runoff per rain,
and copies the whole calculation for a project's explanatory note. The window
is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${STORMFLOW_PACKAGE_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_STRIP_FILES ON)
# Libraries linked into the program come from shlibdeps; what Qt loads at run
# time it cannot see: the platform plugins and the font faces whose metrics
# the fixed layout was made for. Qt's Russian texts are built in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
