# Read by cpack as it starts: a Debian package must name its maintainer (see
# cmake/DebianPackage.cmake for where the name comes from).
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_MAINTAINER STREQUAL "")
  message(FATAL_ERROR
          "the Debian package needs a maintainer: configure with "
          "-DLOSSLESS_JOIN_MAINTAINER='Name <address>', or set DEBEMAIL='Name <address>'")
endif()
