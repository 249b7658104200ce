# Installation and the Debian package: the program under bin/, the prompt library
# (with the about text) under share/vozinda/Audio, the menu entry and its icons.
include(GNUInstallDirs)

set(VOZINDA_APP_ID io.github.vozinda.Vozinda)

# The prompt library is made by the target prompt-library; building everything
# makes it too, so that an install or a package always carries it.
# Off on Windows, where the speech tools that make it are not at hand.
if(WIN32)
  set(vozinda_build_prompts_default OFF)
else()
  set(vozinda_build_prompts_default ON)
endif()
option(VOZINDA_BUILD_PROMPTS "Make the prompt library as part of the default build" ${vozinda_build_prompts_default})
if(VOZINDA_BUILD_PROMPTS AND TARGET prompt-library)
  add_custom_target(prompt-library-in-all ALL)
  add_dependencies(prompt-library-in-all prompt-library)
endif()

install(TARGETS vozinda RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "
  if(NOT IS_DIRECTORY \"${CMAKE_BINARY_DIR}/Audio/Comandos\")
    message(WARNING \"The prompt library ${CMAKE_BINARY_DIR}/Audio is missing: build the target prompt-library first; installing the program without its recordings.\")
  endif()")
install(DIRECTORY ${CMAKE_BINARY_DIR}/Audio DESTINATION ${CMAKE_INSTALL_DATADIR}/vozinda OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vozinda)

if(NOT WIN32)
  # The menu entry names the installed folders, so it is written at install time,
  # when the prefix is known (cmake --install --prefix, or the package's /usr).
  set(desktop_in ${PROJECT_SOURCE_DIR}/data/${VOZINDA_APP_ID}.desktop.in)
  set(desktop_out ${CMAKE_BINARY_DIR}/install/${VOZINDA_APP_ID}.desktop)
  install(CODE "
    set(VOZINDA_INSTALL_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    set(VOZINDA_INSTALL_DATADIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/vozinda\")
    configure_file(\"${desktop_in}\" \"${desktop_out}\" @ONLY)")
  install(FILES ${desktop_out} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  foreach(size IN ITEMS 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/data/icons/vozinda-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VOZINDA_APP_ID}.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/vozinda.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${VOZINDA_APP_ID}.svg)
endif()

# The Debian package (a zip of the installed tree on Windows).
set(CPACK_PACKAGE_NAME vozinda)
set(CPACK_PACKAGE_VENDOR "${VOZINDA_CREDIT_GROUP}")
set(CPACK_PACKAGE_CONTACT "${VOZINDA_CREDIT_GROUP} <vozinda@users.noreply.github.com>" CACHE STRING
    "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "talking desktop program for blind and low-vision people")
set(CPACK_PACKAGE_DESCRIPTION
    "Vozinda speaks Brazilian Portuguese on every screen: a main menu, a talking text editor,
a talking calculator, an about screen and a help screen, in huge yellow letters on black,
every command on the keyboard.")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
  # The prefix is carried through DESTDIR, so that the menu entry names /usr
  # and not the staging folder.
  set(CPACK_SET_DESTDIR ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_INSTALL_PREFIX /usr)
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-lato, fonts-liberation, xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
