include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ucd9012)

install(TARGETS zix zix-imported ucd9012 EXPORT ucd9012)
install(DIRECTORY src/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ucd9012
        FILES_MATCHING PATTERN *.h PATTERN ucd9012/registration EXCLUDE
        PATTERN ucd9012/reflection EXCLUDE)

install(EXPORT ucd9012 NAMESPACE Hardware:: FILE ucd9012-config.cmake DESTINATION ${package_dir})
write_basic_package_version_file(ucd9012-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ucd9012-config-version.cmake DESTINATION ${package_dir})

# Its paths are relative to the file itself, so that `cmake --install --prefix` works.
file(RELATIVE_PATH pc_to_includedir ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig
     ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/ucd9012.pc.in ucd9012.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/ucd9012.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
