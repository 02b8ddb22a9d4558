# The host's header-only nlohmann-json for the WebAssembly build. Its own target would put
# /usr/include before the WebAssembly C library's headers; this one's folder holds a link to
# nlohmann/ alone.
if(NOT TARGET nlohmann_json::nlohmann_json)
  find_path(nlohmannJsonRoot nlohmann/json.hpp PATHS /usr/include /usr/local/include
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(nlohmannJsonInclude ${CMAKE_BINARY_DIR}/host-include)
  file(MAKE_DIRECTORY ${nlohmannJsonInclude})
  file(CREATE_LINK ${nlohmannJsonRoot}/nlohmann ${nlohmannJsonInclude}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${nlohmannJsonInclude})
endif()
