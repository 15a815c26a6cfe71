# The installed layout, and the build tree's mirror of it: the executable in bin/, the game
# data in share/rotorhawk/ (found from the executable as ../share/rotorhawk), a desktop entry
# and a generated icon. Nothing here compiles a source path into the game.
include(GNUInstallDirs)

# The build tree's executables (app/, tests/, bench/) find the data one level up, as installed.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/share/rotorhawk SYMBOLIC)

# The icon is drawn by a small program at build time.
pkg_check_modules(ICON_STB REQUIRED IMPORTED_TARGET stb)
add_executable(rotorhawk_make_icon ${PROJECT_SOURCE_DIR}/tools/make_icon.cpp)
target_link_libraries(rotorhawk_make_icon PRIVATE PkgConfig::ICON_STB)
set(ROTORHAWK_ICON ${CMAKE_BINARY_DIR}/share/icons/hicolor/128x128/apps/rotorhawk.png)
add_custom_command(OUTPUT ${ROTORHAWK_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/icons/hicolor/128x128/apps
  COMMAND rotorhawk_make_icon ${ROTORHAWK_ICON} 128
  DEPENDS rotorhawk_make_icon
  COMMENT "Drawing the icon")
add_custom_target(rotorhawk_icon ALL DEPENDS ${ROTORHAWK_ICON})

configure_file(${CMAKE_CURRENT_LIST_DIR}/rotorhawk.desktop.in
  ${CMAKE_BINARY_DIR}/share/applications/rotorhawk.desktop @ONLY)

install(TARGETS rotorhawk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rotorhawk)
install(FILES ${CMAKE_BINARY_DIR}/share/applications/rotorhawk.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ROTORHAWK_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
