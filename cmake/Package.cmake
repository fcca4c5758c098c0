# The Debian package (cmake --build build --target package): tcepb-cli and the desktop program in
# /usr/bin, the menu entry and its icon. The schema scripts and the court's code tables are Qt
# resources inside the programs, so nothing else is installed. The embedded Firebird engine is a
# plug-in the client library loads at run time, so it is declared by hand; the shared libraries
# the programs link (Qt 6, the Firebird client) are found by dpkg-shlibdeps.
include(GNUInstallDirs)

install(TARGETS tcepb-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TCEPB_BUILD_GUI)
  install(TARGETS tcepb RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/tcepb.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/tcepb.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tcepb)
set(CPACK_PACKAGE_VENDOR "TCEPB SAGRES")
set(CPACK_PACKAGE_CONTACT "Equipe SAGRES <sagres@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Exportação dos arquivos do SAGRES para o TCE-PB")
set(CPACK_PACKAGE_DESCRIPTION
    "Lê a base Firebird da contabilidade, gera os arquivos de layout fixo do SAGRES, valida cada "
    "registro pelas regras do tribunal e lista cada erro com o menu onde ele é corrigido. "
    "Programa de janelas (tcepb) e linha de comando (tcepb-cli).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The engine that opens a database file in-process (no server needed), the typeface of the
# printed reports (the same pages on every installation), and the platform plug-ins the desktop
# program needs to open a window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core, fonts-liberation2, qt6-translations-l10n")
if(TCEPB_BUILD_GUI)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-qpa-plugins")
endif()
include(CPack)
