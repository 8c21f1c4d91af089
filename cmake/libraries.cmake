# The third-party libraries. Only the engine links them.

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
pkg_check_modules(system REQUIRED sdl2 SDL2_mixer glesv2 freetype2 raqm icu-uc libcrypto libcurl stb)

add_library(engine_libraries INTERFACE)
# Their macro definitions are left out: nothing needs them, and they would void the precompiled header.
target_include_directories(engine_libraries SYSTEM INTERFACE ${system_INCLUDE_DIRS})
target_link_libraries(engine_libraries INTERFACE ${system_LINK_LIBRARIES} nlohmann_json::nlohmann_json)
