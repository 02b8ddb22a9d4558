# `cpack -G DEB` in a build tree makes the Debian package of the Runtime component, named as
# Debian names packages (lossless-join_VERSION_ARCH.deb), with its library dependencies found
# by dpkg-shlibdeps, and the files Debian wants in /usr/share/doc/lossless-join/: copyright,
# made from LICENSE, and changelog.Debian.gz, from cmake/debian/changelog.in.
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
       "after a copy of its input. lossless-join-explain shows the same chase step"
       "by step, as text, Markdown or LaTeX. They are meant for checking and"
       "teaching exercises in database design.")

# Whoever builds the package answers for it: set with -DLOSSLESS_JOIN_MAINTAINER, or else
# named as Debian's own tools take it from the environment at configure time (DEBEMAIL as
# "Name <address>", or DEBFULLNAME and DEBEMAIL). There is no made-up default: `cpack`
# refuses to build a package that names nobody.
set(LOSSLESS_JOIN_MAINTAINER "" CACHE STRING "Maintainer of the Debian package, as Name <address>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LOSSLESS_JOIN_MAINTAINER}")
if(CPACK_DEBIAN_PACKAGE_MAINTAINER STREQUAL "" AND "$ENV{DEBEMAIL}" MATCHES "<.*>")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "$ENV{DEBEMAIL}")
elseif(CPACK_DEBIAN_PACKAGE_MAINTAINER STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL ""
       AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/DebianPackageCheck.cmake)

# Its users are students and teachers of database design: Debian's "education" section
# (software for learning and teaching) fits it better than "utils" (system utilities).
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

# The copyright file in Debian's machine-readable format, its licence text taken from LICENSE
# so that the two never differ: continuation lines indented by one blank, empty lines as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyrightLine "${licence}")
set(copyrightHolders "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" licenceTerms "${licence}")
string(STRIP "${licenceTerms}" licenceTerms)
string(REPLACE "\n\n" "\n.\n" licenceTerms "${licenceTerms}")
string(REPLACE "\n" "\n " licenceTerms "${licenceTerms}")
file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: ${PROJECT_NAME}\n"
     "\n"
     "Files: *\n"
     "Copyright: ${copyrightHolders}\n"
     "License: Expat\n"
     " ${licenceTerms}\n")

# The changelog's newest entry must be this version's: a new version needs its entry first.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in changelogHead LIMIT_COUNT 1)
if(NOT changelogHead MATCHES "^${PROJECT_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog.in: the newest entry is not version "
                      "${PROJECT_VERSION}: ${changelogHead}")
endif()
set(changelog ${PROJECT_BINARY_DIR}/debian/changelog.Debian)
set(LOSSLESS_JOIN_PACKAGER "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
                   COMMAND ${LOSSLESS_GZIP} -9 -n -c ${changelog} > ${changelog}.gz
                   DEPENDS ${changelog}
                   COMMENT "Compressing changelog.Debian")
add_custom_target(debian_changelog ALL DEPENDS ${changelog}.gz)

# Installed for the package only: `cmake --install` leaves them out.
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${changelog}.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Debian EXCLUDE_FROM_ALL)

# Only these components go into the package, whatever else gains an install rule.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};Runtime;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};Debian;/")

include(CPack)
