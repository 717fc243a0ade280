# Where `cmake --install` puts the programs.
#
# Each program reads areacode.txt from beside its own executable (links
# resolved), so both programs and the directory share one private folder,
# <prefix>/lib/areacode, and <prefix>/bin holds relative symlinks to the
# programs: a PATH lookup runs the real file, which then finds its directory.
# The folder is the literal "lib", not CMAKE_INSTALL_LIBDIR, which on Debian is
# the multiarch folder for shared libraries.
include(GNUInstallDirs)

# On Windows the programs and areacode.txt lie together at the top of the
# install folder, as they come in the zip.
if(WIN32)
  set(areacode_pkgdir ".")
else()
  set(areacode_pkgdir "lib/areacode")
endif()
set(AREACODE_INSTALL_PKGDIR "${areacode_pkgdir}" CACHE STRING
    "Folder, relative to the install prefix, holding the programs and areacode.txt")

# Installs the executable `target` into AREACODE_INSTALL_PKGDIR and, except on
# Windows, a relative symlink to it in CMAKE_INSTALL_BINDIR. The symlink is
# made in the build tree and installed as a file, so that DESTDIR, a changed
# prefix and CPack's staging all carry it unchanged.
function(areacode_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${AREACODE_INSTALL_PKGDIR})
  if(WIN32)
    return()
  endif()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  file(RELATIVE_PATH link_target "${CMAKE_INSTALL_FULL_BINDIR}"
       "${CMAKE_INSTALL_PREFIX}/${AREACODE_INSTALL_PKGDIR}/${name}")
  set(link "${CMAKE_BINARY_DIR}/install-links/${name}")
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/install-links")
  file(CREATE_LINK "${link_target}" "${link}" SYMBOLIC)
  install(FILES "${link}" DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
