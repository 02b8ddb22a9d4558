# `cpack -G DEB` in a build tree makes the Debian package of the Runtime component, named as
# Debian names packages (lossless-join_VERSION_ARCH.deb), with its library dependencies found
# by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "decide whether a decomposition is lossless-join, by the chase")
# Lines of the long description stay under 80 columns, as Debian's control files want them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "lossless-join reads the components of a decomposition of a relation schema"
       "and a set of functional dependencies, decides by the tableau test (the"
       "chase) whether the decomposition is lossless-join, and writes the verdict"
       "after a copy of its input. It is meant for checking exercises in database"
       "design.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "Seed 7a396449 maintainers <maintainers@users.noreply.c-seed-7a396449.example>"
    CACHE STRING "Maintainer field of the Debian package")
# Its users are students and teachers of database design: Debian's "education" section
# (software for learning and teaching) fits it better than "utils" (system utilities).
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

# Only the Runtime component goes into the package, whatever else gains an install rule.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Runtime;/")

include(CPack)
