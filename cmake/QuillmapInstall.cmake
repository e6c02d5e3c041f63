# What `cmake --install` puts on a desktop system, and the Debian package CPack makes of it
# (`cpack -G DEB` in the build folder).
#
#   lib/quillmap/   qmap with its help file and symbol files, which it finds next to itself
#   bin/            qmap (a link to the program) and qmap-tool
#   share/applications, share/icons/hicolor, share/mime/packages: the menu entry, the icon at
#                   the theme's sizes, and the drawing and symbol file types
include(GNUInstallDirs)

if(TARGET qmap)
  set(QMAP_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/quillmap)
  install(TARGETS qmap RUNTIME DESTINATION ${QMAP_PROGRAM_DIR})
  install(FILES ${CMAKE_BINARY_DIR}/qmap.hlp DESTINATION ${QMAP_PROGRAM_DIR})
  get_property(symbol_files GLOBAL PROPERTY QMAP_SYMBOL_FILES)
  if(symbol_files)
    install(FILES ${symbol_files} DESTINATION ${QMAP_PROGRAM_DIR})
  endif()
  # A relative link, so that the package's files work wherever the prefix is.
  file(RELATIVE_PATH qmap_link_target /${CMAKE_INSTALL_BINDIR} /${QMAP_PROGRAM_DIR}/qmap)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK \"${qmap_link_target}\"
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/qmap\" SYMBOLIC)")
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/quillmap.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/quillmap-mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quillmap.xml)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
if(TARGET qmap-tool)
  install(TARGETS qmap-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(CPACK_PACKAGE_NAME quillmap)
set(CPACK_PACKAGE_VERSION 1.10.0)
set(CPACK_PACKAGE_VENDOR "The Quillmap developers")
set(CPACK_PACKAGE_CONTACT "The Quillmap developers <quillmap@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-dimensional drafting program")
set(CPACK_PACKAGE_DESCRIPTION "Quillmap draws lines, arcs, circles, point markers and texts on an \
unbounded plane, places nested symbols, prints at a plot scale and exchanges drawings as DXF.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The menu entry, the icons and the file types take effect through the triggers of these.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
set(CPACK_GENERATOR DEB)
include(CPack)
