# Third-party libraries of the platform services, one block per service.

# Sound (audio/): OpenAL Soft for the device, stb_vorbis (from Debian's libstb) for Ogg files.
# Tweening (kits/): tweeny, header only. Settings file (device/): nlohmann-json.
find_package(OpenAL REQUIRED)
pkg_check_modules(AUDIO_STB REQUIRED IMPORTED_TARGET stb)
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
target_link_libraries(rotorhawk_lib PRIVATE OpenAL::OpenAL PkgConfig::AUDIO_STB nlohmann_json::nlohmann_json)
target_include_directories(rotorhawk_lib PRIVATE ${TWEENY_INCLUDE_DIR})

# Saved data (prefs/): SQLite.
find_package(SQLite3 REQUIRED)
target_link_libraries(rotorhawk_lib PUBLIC SQLite::SQLite3)
