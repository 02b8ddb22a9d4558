# The host's nlohmann-json, seen from the WebAssembly build: its own version file decides.
find_file(nlohmannJsonHostVersion nlohmann_jsonConfigVersion.cmake
  PATHS /usr/share/cmake/nlohmann_json /usr/lib/cmake/nlohmann_json
  NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(nlohmannJsonHostVersion)
  include(${nlohmannJsonHostVersion})
else()
  set(PACKAGE_VERSION_UNSUITABLE TRUE)
endif()
