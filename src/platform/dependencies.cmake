# Third-party libraries of the platform services, one block per service.

# Physics (src/platform/physics): Bullet, single precision. Debian's BulletConfig.cmake has a
# wrong include path, so pkg-config it is.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(rotorhawk_lib PRIVATE PkgConfig::BULLET)
