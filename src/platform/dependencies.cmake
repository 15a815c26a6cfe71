# Third-party libraries of the platform services, one block per service.

# Scene data (data/): JSON scenes, templates, scripts and dumps. The settings file (device/)
# reads JSON too.
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
target_link_libraries(rotorhawk_lib PUBLIC nlohmann_json::nlohmann_json)

# Sound (audio/): OpenAL Soft for the device, stb_vorbis (from Debian's libstb) for Ogg files.
# Tweening (kits/): tweeny, header only.
find_package(OpenAL REQUIRED)
pkg_check_modules(AUDIO_STB REQUIRED IMPORTED_TARGET stb)
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
target_link_libraries(rotorhawk_lib PRIVATE OpenAL::OpenAL PkgConfig::AUDIO_STB)
# ALSA, which OpenAL Soft opens, prints its complaints to the terminal unless given a handler.
pkg_check_modules(AUDIO_ALSA REQUIRED IMPORTED_TARGET alsa)
target_link_libraries(rotorhawk_lib PRIVATE PkgConfig::AUDIO_ALSA)
target_include_directories(rotorhawk_lib PRIVATE ${TWEENY_INCLUDE_DIR})

# Saved data (prefs/): SQLite.
find_package(SQLite3 REQUIRED)
target_link_libraries(rotorhawk_lib PUBLIC SQLite::SQLite3)

# Physics (src/platform/physics): Bullet, single precision. Debian's BulletConfig.cmake has a
# wrong include path, so pkg-config it is.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(rotorhawk_lib PRIVATE PkgConfig::BULLET)

# Window, drawing and device input (render/, input/): SDL2 for the window, its OpenGL context
# and the input devices; libepoxy loads OpenGL (on GLX and EGL alike); stb_truetype and
# stb_image_write from Debian's libstb, which already holds their implementations.
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(RENDER_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(rotorhawk_lib PRIVATE SDL2::SDL2 PkgConfig::EPOXY PkgConfig::RENDER_STB)

# Navigation (kits/): Recast builds the mesh, Detour routes over it, DetourCrowd's path
# corridor walks a route. Debian ships neither a CMake nor a pkg-config file for them.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
target_include_directories(rotorhawk_lib PRIVATE ${RECAST_INCLUDE_DIR})
target_link_libraries(rotorhawk_lib PRIVATE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
