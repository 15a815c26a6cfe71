# Third-party libraries of the platform services, one block per service.

# Scene data (src/platform/data): JSON scenes, templates, scripts and dumps.
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
target_link_libraries(rotorhawk_lib PUBLIC nlohmann_json::nlohmann_json)
