# Third-party libraries of the platform modules, one block per module, each linked PRIVATE
# except where the module's own headers speak the library's types.

# Scene data (data/): JSON scenes, templates, scripts and dumps. The dump's sections are JSON
# values in its interface, so JSON is public there. The settings file (device/) reads JSON too.
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
target_link_libraries(rotorhawk_data PUBLIC nlohmann_json::nlohmann_json)
target_link_libraries(rotorhawk_device PRIVATE nlohmann_json::nlohmann_json Threads::Threads)

# Sound (audio/): OpenAL Soft for the device, stb_vorbis (from Debian's libstb) for Ogg files.
find_package(OpenAL REQUIRED)
pkg_check_modules(AUDIO_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(rotorhawk_audio PRIVATE OpenAL::OpenAL PkgConfig::AUDIO_STB)
# ALSA, which OpenAL Soft opens, prints its complaints to the terminal unless given a handler.
pkg_check_modules(AUDIO_ALSA REQUIRED IMPORTED_TARGET alsa)
target_link_libraries(rotorhawk_audio PRIVATE PkgConfig::AUDIO_ALSA)

# Tweening (kits/): tweeny, header only.
# Navigation (kits/): Recast builds the mesh, Detour routes over it, DetourCrowd's path
# corridor walks a route. Debian ships neither a CMake nor a pkg-config file for them.
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
target_include_directories(rotorhawk_kits PRIVATE ${TWEENY_INCLUDE_DIR} ${RECAST_INCLUDE_DIR})
target_link_libraries(rotorhawk_kits PRIVATE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# Saved data (prefs/): SQLite.
find_package(SQLite3 REQUIRED)
target_link_libraries(rotorhawk_prefs PRIVATE SQLite::SQLite3)

# Physics (physics/): Bullet, single precision. Debian's BulletConfig.cmake has a wrong include
# path, so pkg-config it is.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(rotorhawk_physics PRIVATE PkgConfig::BULLET)

# Window and drawing (render/): SDL2 for the window and its OpenGL context; libepoxy loads
# OpenGL (on GLX and EGL alike); stb_truetype and stb_image_write from Debian's libstb, which
# already holds their implementations. Device input (input/): SDL2.
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(RENDER_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(rotorhawk_render PRIVATE SDL2::SDL2 PkgConfig::EPOXY PkgConfig::RENDER_STB)
target_link_libraries(rotorhawk_input PRIVATE SDL2::SDL2)

# The default assets folder (PlatformConfig), where the built-in sounds (audio/) and the
# settings file (device/) are looked for.
