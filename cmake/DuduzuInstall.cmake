# Installation and Debian packages (on with DUDUZU_INSTALL).
#
# Components, one Debian package each:
#   runtime  libduduzu0               libduduzu.so.0, libduduzu_port.so.0
#   testing  libduduzu-port-testing0  libduduzu_port_testing.so.0, the test library
#   dev      libduduzu-dev            headers, the linker names (.so), CMake package,
#                                     pkg-config files
#   doc      libduduzu-doc            the HTML reference and the guide (share/doc/duduzu)
#   shell    duduzu-shell             bin/duduzu-shell and its manual page
# and "license", LICENSE under share/doc/duduzu, for installs other than the
# packages (each package has its copyright file instead). Installed files carry
# only relative run paths ($ORIGIN), so an install tree works in any prefix and
# can be moved.
include(CMakePackageConfigHelpers)

install(TARGETS duduzu duduzu_port EXPORT duduzuTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
install(TARGETS duduzu_port_testing EXPORT duduzuTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT testing NAMELINK_COMPONENT dev)

# A stripped install (CPack's, or cmake --install --strip) also drops the
# compiler's identification (.comment), as Debian's packaging does.
function(duduzu_strip_comment target dir component)
  if(NOT CMAKE_OBJCOPY)
    return()
  endif()
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dir}/$<TARGET_FILE_NAME:${target}>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT ${component})
endfunction()
duduzu_strip_comment(duduzu ${CMAKE_INSTALL_LIBDIR} runtime)
duduzu_strip_comment(duduzu_port ${CMAKE_INSTALL_LIBDIR} runtime)
duduzu_strip_comment(duduzu_port_testing ${CMAKE_INSTALL_LIBDIR} testing)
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
# (cmake --install --prefix, or the packaging prefix), filled in at install time
# (in a file of that prefix's own, as installs to two prefixes may run at once);
# the directories below it are the configured ones, whatever their depth
# (lib, lib64, lib/x86_64-linux-gnu) or absolute.
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
string(REPLACE "\${prefix}" "\${CMAKE_INSTALL_PREFIX}" pc_dir "${PC_LIBDIR}/pkgconfig")
set(PC_PREFIX "@PC_PREFIX@")  # kept for the install-time pass
foreach(pc duduzu duduzu-port-testing)
  configure_file(cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/pc/${pc}.pc.in @ONLY)
  install(CODE "
    set(PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    string(MD5 prefix_id \"\${CMAKE_INSTALL_PREFIX}\")
    set(pc_file \"${PROJECT_BINARY_DIR}/pc/\${prefix_id}/${pc}.pc\")
    configure_file(\"${PROJECT_BINARY_DIR}/pc/${pc}.pc.in\" \"\${pc_file}\" @ONLY)
    file(INSTALL \"\${pc_file}\" DESTINATION \"${pc_dir}\")"
    COMPONENT dev)
endforeach()

# The reference and the guide, once `cmake --build BUILD --target docs` has
# built the reference (making the packages requires it).
install(DIRECTORY ${DUDUZU_DOCS_DIR}/html DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL COMPONENT doc)
install(FILES docs/guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT doc)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT license)

# Compressed as Debian wants them (gzip -9n: no name, no time stamp): the
# manual page and the changelog.
find_program(DUDUZU_GZIP gzip REQUIRED)
set(gz_dir ${PROJECT_BINARY_DIR}/gz)
set(gz_files)
foreach(file docs/duduzu-shell.1 packaging/debian/changelog)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${gz_dir}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${file} ${gz_dir}/${name}
    COMMAND ${DUDUZU_GZIP} -9nf ${gz_dir}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/${file} VERBATIM)
  list(APPEND gz_files ${gz_dir}/${name}.gz)
endforeach()
add_custom_target(duduzu_gz_files ALL DEPENDS ${gz_files})

if(TARGET duduzu-shell)
  file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(duduzu-shell PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
  install(TARGETS duduzu-shell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT shell)
  duduzu_strip_comment(duduzu-shell ${CMAKE_INSTALL_BINDIR} shell)
  install(FILES ${gz_dir}/duduzu-shell.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT shell)
endif()

# Debian packages: `cpack -G DEB` in a build configured with the packaging
# prefix (-DCMAKE_INSTALL_PREFIX=/usr gives the multiarch library directory)
# whose reference has been built. scripts/package-check runs lintian on them.
set(CPACK_PACKAGE_NAME duduzu)
set(CPACK_PACKAGE_VENDOR "The duduzu developers")
set(CPACK_PACKAGE_CONTACT "duduzu developers <duduzu@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_COMPONENTS_ALL runtime testing dev doc)
if(TARGET duduzu-shell)
  list(APPEND CPACK_COMPONENTS_ALL shell)
endif()

# What programs built against this version need: the same SONAME, this minor
# version or a later one, and while the version is 0.y.z (an incompatible
# change raises y) nothing past 0.y.
set(min_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0)
if(PROJECT_VERSION_MAJOR EQUAL 0)
  math(EXPR next_minor "${PROJECT_VERSION_MINOR} + 1")
  set(max_version 0.${next_minor}~)
else()
  math(EXPR next_major "${PROJECT_VERSION_MAJOR} + 1")
  set(max_version ${next_major}~)
endif()

set(debian_dir ${PROJECT_BINARY_DIR}/debian)
set(pkg_runtime libduduzu${PROJECT_VERSION_MAJOR})
set(pkg_testing libduduzu-port-testing${PROJECT_VERSION_MAJOR})
set(pkg_dev libduduzu-dev)
set(pkg_doc libduduzu-doc)
set(pkg_shell duduzu-shell)
function(duduzu_shlibs var package)
  set(lines "")
  foreach(lib ${ARGN})
    string(APPEND lines
      "lib${lib} ${PROJECT_VERSION_MAJOR} ${package} (>= ${min_version}), ${package} (<< ${max_version})\n")
  endforeach()
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()
duduzu_shlibs(shlibs_runtime ${pkg_runtime} duduzu duduzu_port)
duduzu_shlibs(shlibs_testing ${pkg_testing} duduzu_port_testing)

# Every package: its copyright file and the changelog, installed only when its
# component is installed on its own (as CPack does), not by a full install.
# The libraries' packages: their shlibs file, a trigger for ldconfig instead of
# maintainer scripts, and lintian's overrides (why they have no symbols file).
foreach(component ${CPACK_COMPONENTS_ALL})
  string(TOUPPER ${component} COMPONENT)
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${pkg_${component}})
  install(FILES packaging/debian/copyright ${gz_dir}/changelog.gz
    DESTINATION ${doc_dir} COMPONENT ${component} EXCLUDE_FROM_ALL)
  set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_NAME ${pkg_${component}})
  if(DEFINED shlibs_${component})
    file(WRITE ${debian_dir}/${component}/shlibs "${shlibs_${component}}")
    configure_file(packaging/debian/triggers ${debian_dir}/${component}/triggers COPYONLY)
    set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_CONTROL_EXTRA
      ${debian_dir}/${component}/shlibs ${debian_dir}/${component}/triggers)
    set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_CONTROL_STRICT_PERMISSION ON)
    install(FILES packaging/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
      RENAME ${pkg_${component}} COMPONENT ${component} EXCLUDE_FROM_ALL)
  endif()
endforeach()
configure_file(packaging/debian/libduduzu-doc.doc-base.in ${debian_dir}/doc-base/libduduzu-doc.duduzu @ONLY)
install(FILES ${debian_dir}/doc-base/libduduzu-doc.duduzu
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc-base COMPONENT doc EXCLUDE_FROM_ALL)

set(about "duduzu is a C++ library of services for the command-line tools of a
logic-synthesis tool chain: growable lists, wide bit vectors, C-string
services, parameter lists, tracked files, message control, named user objects
and system helpers.")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "services for the command-line tools of a logic-synthesis tool chain
${about}

This package holds the shared libraries: duduzu and its portability layer.")
set(CPACK_DEBIAN_TESTING_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_TESTING_DESCRIPTION "test library of duduzu: report capture and failing allocations
${about}

This package holds the test library that a tool's tests link ahead of
duduzu: it captures the reports the library issues and makes chosen memory
allocations fail.")
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
  "${pkg_runtime} (= ${PROJECT_VERSION}), ${pkg_testing} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS ${pkg_doc})
set(CPACK_DEBIAN_DEV_DESCRIPTION "development files of duduzu
${about}

This package holds the headers, the linker names of the libraries, the CMake
package (find_package(duduzu)) and the pkg-config files (duduzu,
duduzu-port-testing).")
set(CPACK_DEBIAN_DOC_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_DOC_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DOC_DESCRIPTION "reference and guide of duduzu
${about}

This package holds the guide to writing a tool on the library and the HTML
reference of every exported name, in ${CMAKE_INSTALL_FULL_DOCDIR}.")
set(CPACK_DEBIAN_SHELL_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_SHELL_DESCRIPTION "sample session tool on the duduzu library
${about}

duduzu-shell reads commands from a script, standard input or the terminal and
runs each the way the tool chain's tools run theirs: converting numbers
between bases, splitting texts, composing file and bus names, redirecting
output, naming temporary files.")

# The dependencies are worked out at cpack time, from the built files
# (DuduzuCPack.cmake.in). CPack's own run of dpkg-shlibdeps stays off: in the
# libraries' packages it comes with maintainer scripts that call ldconfig,
# which the triggers replace.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(shlibdeps_runtime "-x${pkg_runtime} $<TARGET_FILE:duduzu> $<TARGET_FILE:duduzu_port>")
set(shlibdeps_testing "$<TARGET_FILE:duduzu_port_testing>")
set(shlibdeps_shell "$<$<TARGET_EXISTS:duduzu-shell>:$<TARGET_FILE:duduzu-shell>>")
file(WRITE ${debian_dir}/shlibs.local "${shlibs_runtime}${shlibs_testing}")
configure_file(cmake/DuduzuCPack.cmake.in ${debian_dir}/DuduzuCPack.cmake.in @ONLY)
file(GENERATE OUTPUT ${debian_dir}/DuduzuCPack.cmake INPUT ${debian_dir}/DuduzuCPack.cmake.in)
set(CPACK_PROJECT_CONFIG_FILE ${debian_dir}/DuduzuCPack.cmake)
include(CPack)
