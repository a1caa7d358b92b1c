# The Debian package, made by CPack from the install rules; included from the
# top-level list so that CPack sees these settings.
set(STORMFLOW_MAINTAINER "The stormflow developers <stormflow@example.org>" CACHE STRING "Debian package maintainer")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stormflow)
set(CPACK_PACKAGE_VENDOR "The stormflow developers")
set(CPACK_PACKAGE_CONTACT "${STORMFLOW_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design flow of storm water by SNiP 2.04.03-85")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "design flow of storm water by SNiP 2.04.03-85\n A desktop calculator for engineers who design rain sewers: from the rain\n intensity, the placement parameter, the rain duration and the drained area\n it works out the design flow for three classes of terrain slope and the\n maximum volume of runoff per rain. The window is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_STRIP_FILES ON)
# Libraries linked into the program come from shlibdeps; what Qt loads at run
# time it cannot see: the platform plugins, the Russian texts of Qt's dialogs
# and the font faces whose metrics the fixed layout was made for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
