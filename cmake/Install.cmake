# What `cmake --install` and the package put on a system: each tool that this build defines,
# in bin/, with its compressed man page in share/man/man1/. Nothing else (no tests, no
# benchmarks); the Debian package adds its own files (cmake/DebianPackage.cmake).
# Included at the end of the top-level CMakeLists.txt, after every tool's target exists.
include(GNUInstallDirs)

foreach(tool IN ITEMS lossless-join lossless-join-explain)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
    install(FILES ${PROJECT_BINARY_DIR}/man/${tool}.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)
  endif()
endforeach()
