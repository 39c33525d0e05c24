# Per-target build settings shared by every target of the project.
include(CheckLinkerFlag)

# Warnings. Every target gets -Wall -Wextra -Wpedantic (so the sources and
# headers also build clean under a parent project's -Wpedantic -Werror); STRICT
# adds the set the libraries' own sources (src/, port/) are held to: no shadowed
# names, no undefined macro in #if, no C casts, no silent narrowing or sign
# change, virtual destructors where there are virtual functions, no cast
# dropping const, no unmarked fallthrough, every printf-style format a literal
# the compiler checks (-Wformat=2).
# -Werror only with DUDUZU_WERROR, so a newer compiler's new warning never breaks
# a user's build.
set(DUDUZU_STRICT_WARNINGS -Wshadow -Wundef -Wold-style-cast -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wcast-qual -Wimplicit-fallthrough -Wformat=2)
function(duduzu_warnings target)
  cmake_parse_arguments(arg "STRICT" "" "" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  set(flags -Wall -Wextra -Wpedantic)
  if(arg_STRICT)
    list(APPEND flags ${DUDUZU_STRICT_WARNINGS})
  endif()
  if(DUDUZU_WERROR)
    list(APPEND flags -Werror)
  endif()
  target_compile_options(${target} PRIVATE ${flags})
endfunction()

# A shared library of the project: calls between its own exported functions bind
# locally (no PLT hop, no interposition) where compiler and linker allow it, and
# the installed file finds its sibling libraries in its own directory.
check_linker_flag(CXX "-Wl,-Bsymbolic-functions" DUDUZU_HAVE_BSYMBOLIC_FUNCTIONS)
function(duduzu_shared_library target)
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
    INSTALL_RPATH "$ORIGIN")
  target_compile_features(${target} PUBLIC cxx_std_17)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  endif()
  if(DUDUZU_HAVE_BSYMBOLIC_FUNCTIONS)
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
  endif()
endfunction()

# Hardening, as Debian builds its packages: checked string and memory functions
# where the compiler knows the buffer sizes (optimised builds only, which
# _FORTIFY_SOURCE needs), relocations read-only and every symbol bound at load
# time. On by default in a top-level build without sanitizers (the packages are
# made from one); a parent project's choice stands.
if(PROJECT_IS_TOP_LEVEL AND NOT DUDUZU_SANITIZE)
  set(harden_default ON)
else()
  set(harden_default OFF)
endif()
option(DUDUZU_HARDEN "Build with -D_FORTIFY_SOURCE=2 and -z relro -z now" ${harden_default})
if(DUDUZU_HARDEN AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro,-z,now)
endif()
