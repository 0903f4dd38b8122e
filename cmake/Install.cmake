# `cmake --install` lays the game out as Debian lays out games, and CPack makes a .deb of that:
#   games/roadvane                               the program
#   share/games/roadvane/fonts/                  its data, found from the program as ../share/games/roadvane
#   share/applications/<id>.desktop              the menu entry
#   share/icons/hicolor/<N>x<N>/apps/<id>.png    the icon, drawn by the game's own sprite code
#   share/metainfo/<id>.metainfo.xml             what software centres show
#   share/doc/roadvane/                          copyright and changelog
# The id is reverse-DNS: the game has no domain of its own, so it takes the namespace of its code
# host. It names the desktop file, the icon and the metainfo, and must never change once released.
set(ROADVANE_APP_ID io.github.roadvane.Roadvane)
set(ROADVANE_HOMEPAGE https://github.com/roadvane/roadvane)
set(ROADVANE_SCREENSHOTS ${ROADVANE_HOMEPAGE}/raw/main/docs)
# The release of PROJECT_VERSION, as the metainfo and the Debian changelog each write its date.
set(ROADVANE_RELEASE_DATE 2027-01-03)
set(ROADVANE_CHANGELOG_DATE "Sun, 03 Jan 2027 12:00:00 +0000")

set(ROADVANE_BIN_DIR games)
set(ROADVANE_DATA_DIR share/games/roadvane)
file(RELATIVE_PATH data_from_program /${ROADVANE_BIN_DIR} /${ROADVANE_DATA_DIR})
target_compile_definitions(rv_core PRIVATE ROADVANE_DATA_FROM_PROGRAM="${data_from_program}")

install(TARGETS roadvane RUNTIME DESTINATION ${ROADVANE_BIN_DIR})

# The fonts belong to Debian's font packages: the data folder links to them, relative when they lie
# under the same prefix, so the package carries no second copy.
# The prefix is the one of the install (CPack's is /usr), not the one configured.
install(CODE "
  set(font_links \"\${CMAKE_INSTALL_PREFIX}/${ROADVANE_DATA_DIR}/fonts\")
  set(links \"\$ENV{DESTDIR}\${font_links}\")
  file(MAKE_DIRECTORY \"\${links}\")
  foreach(font DejaVuSansCondensed-Bold.ttf DejaVuSans-Bold.ttf)
    set(target \"${ROADVANE_FONT_DIR}/\${font}\")
    string(FIND \"${ROADVANE_FONT_DIR}\" \"\${CMAKE_INSTALL_PREFIX}/\" under)
    if(under EQUAL 0)
      file(RELATIVE_PATH target \"\${font_links}\" \"\${target}\")
    endif()
    file(REMOVE \"\${links}/\${font}\")
    file(CREATE_LINK \"\${target}\" \"\${links}/\${font}\" SYMBOLIC)
  endforeach()
")

set(packaging ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/roadvane.desktop.in ${packaging}/${ROADVANE_APP_ID}.desktop @ONLY)
configure_file(packaging/metainfo.xml.in ${packaging}/${ROADVANE_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/changelog.in ${packaging}/changelog @ONLY)
install(FILES ${packaging}/${ROADVANE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${packaging}/${ROADVANE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
# Debian keeps both compressed, without a time stamp in them.
add_custom_command(OUTPUT ${packaging}/changelog.gz ${packaging}/roadvane.6.gz
                   COMMAND gzip -9 -n -c ${packaging}/changelog > ${packaging}/changelog.gz
                   COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/roadvane.6 > ${packaging}/roadvane.6.gz
                   DEPENDS ${packaging}/changelog packaging/roadvane.6)
add_custom_target(roadvane_docs ALL DEPENDS ${packaging}/changelog.gz ${packaging}/roadvane.6.gz)
install(FILES packaging/copyright ${packaging}/changelog.gz DESTINATION share/doc/roadvane)
install(FILES ${packaging}/roadvane.6.gz DESTINATION share/man/man6)

# The icon tool runs on the build machine, so a cross build leaves the icons out.
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(roadvane-icons ${CMAKE_CURRENT_SOURCE_DIR}/tools/MakeIcons.cpp)
  target_link_libraries(roadvane-icons PRIVATE rv_ui PkgConfig::IMGUI stb)
  set(icons ${CMAKE_BINARY_DIR}/icons/hicolor)
  add_custom_command(OUTPUT ${icons}/512x512/apps/${ROADVANE_APP_ID}.png
                     COMMAND roadvane-icons ${icons} ${ROADVANE_APP_ID}
                     DEPENDS roadvane-icons)
  add_custom_target(roadvane_icons ALL DEPENDS ${icons}/512x512/apps/${ROADVANE_APP_ID}.png)
  install(DIRECTORY ${icons} DESTINATION share/icons)
endif()

if(ROADVANE_TESTS)
  # The validators from Debian, as software centres and menus read the files.
  add_test(NAME InstalledFiles.DesktopEntryValidates
           COMMAND desktop-file-validate ${packaging}/${ROADVANE_APP_ID}.desktop)
  add_test(NAME InstalledFiles.MetainfoValidates
           COMMAND appstreamcli validate --no-net ${packaging}/${ROADVANE_APP_ID}.metainfo.xml)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME roadvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Roadvane developers <roadvane.game@gmail.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D car-driving game through traffic, with a garage")
# The long description, under the summary as its synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Roadvane is a single-player driving game in Russian or English. On the road
you drive through summer and winter traffic and earn money; in the garage you
buy cars and fit them with engine stages, wheel sets and paint.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ROADVANE_HOMEPAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are read at run time, which shlibdeps cannot see; the condensed face is the better fit.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-extra")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
