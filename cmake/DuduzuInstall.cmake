# Installation and Debian packages.
#
# Components: "runtime" holds the SONAME'd libraries and duduzu-shell; "dev" the
# headers, the linker names, the CMake package, the pkg-config files and the test
# library. Installed files carry only relative run paths ($ORIGIN), so an install
# tree works in any prefix and can be moved.
include(CMakePackageConfigHelpers)

file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(duduzu-shell PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")

install(TARGETS duduzu duduzu_port EXPORT duduzuTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
install(TARGETS duduzu_port_testing EXPORT duduzuTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(TARGETS duduzu-shell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(DIRECTORY include/duduzu port/include/duduzu_port
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)

set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/duduzu)
install(EXPORT duduzuTargets NAMESPACE duduzu:: DESTINATION ${cmake_dir} COMPONENT dev)
configure_package_config_file(cmake/duduzuConfig.cmake.in
  ${PROJECT_BINARY_DIR}/duduzuConfig.cmake INSTALL_DESTINATION ${cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/duduzuConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/duduzuConfig.cmake ${PROJECT_BINARY_DIR}/duduzuConfigVersion.cmake
  DESTINATION ${cmake_dir} COMPONENT dev)

# pkg-config files. The prefix is the one the install actually uses
# (cmake --install --prefix, or the packaging prefix), filled in at install time;
# the directories below it are the configured ones, whatever their depth
# (lib, lib64, lib/x86_64-linux-gnu) or absolute.
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
set(PC_PREFIX "@PC_PREFIX@")  # kept for the install-time pass
foreach(pc duduzu duduzu-port-testing)
  configure_file(cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/pc/${pc}.pc.in @ONLY)
  install(CODE "
    set(PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${PROJECT_BINARY_DIR}/pc/${pc}.pc.in\" \"${PROJECT_BINARY_DIR}/pc/${pc}.pc\" @ONLY)"
    COMPONENT dev)
  install(FILES ${PROJECT_BINARY_DIR}/pc/${pc}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()

# Debian packages: cpack -G DEB in a build configured with the packaging prefix
# (-DCMAKE_INSTALL_PREFIX=/usr gives the multiarch library directory).
set(CPACK_PACKAGE_NAME duduzu)
set(CPACK_PACKAGE_VENDOR "duduzu developers")
set(CPACK_PACKAGE_CONTACT "duduzu developers <duduzu@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "services for the command-line tools of a logic-synthesis tool chain")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}/port)
set(runtime_pkg libduduzu${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${runtime_pkg})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "duduzu runtime: the shared libraries and duduzu-shell")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libduduzu-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${runtime_pkg} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEV_DESCRIPTION
  "duduzu development files: headers, CMake package, pkg-config files, test library")
include(CPack)
