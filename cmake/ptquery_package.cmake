# cpack -G DEB: a Debian package of the program, its desktop file, metainfo
# and icons. The libraries it needs come from the binary (dpkg-shlibdeps);
# Qt's platform plugins, its Chinese translation and a Chinese font are not
# linked, so they are named.
set(CPACK_PACKAGE_NAME ptquery)
set(CPACK_PACKAGE_VENDOR "${PTQUERY_MAKER_NAME}")
set(CPACK_PACKAGE_CONTACT "${PTQUERY_MAKER_MAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Refrigerant saturation pressure-temperature lookup")
set(CPACK_PACKAGE_DESCRIPTION
    "Picks one of five refrigerants and a lookup direction, and interpolates the\
 saturation temperature or pressure of the low and the high side in a built-in\
 table from -40 to 95 degrees Celsius. The windows are in Simplified Chinese.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PTQUERY_MAKER_WEB}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-arphic-gkai00mp | fonts-arphic-ukai, fonts-arphic-gbsn00lp | fonts-arphic-uming, xdg-utils")
include(CPack)
