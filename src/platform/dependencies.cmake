# Third-party libraries of the platform services, one block per service.

# Saved data (prefs/): SQLite.
find_package(SQLite3 REQUIRED)
target_link_libraries(rotorhawk_lib PUBLIC SQLite::SQLite3)
