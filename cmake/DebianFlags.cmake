# The desktop build's hardening and reproducibility, as Debian builds its packages: the hardening flags
# from dpkg-buildflags (stack protector, fortified functions, format checks, relro and bind-now; g++ on
# Debian makes position-independent executables by default), and no build folder's path in the output,
# so that two builds of one source in different folders make the same package.
if(EMSCRIPTEN OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  return()   # the browser build and the clang (sanitizer, fuzzer) builds have their own flags
endif()

find_program(PIPFOLD_DPKG_BUILDFLAGS dpkg-buildflags)
set(hardening_c "")
set(hardening_cxx "")
set(hardening_cpp "")
set(hardening_ld "")
if(PIPFOLD_DPKG_BUILDFLAGS)
  foreach(kind C CXX CPP LD)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${PIPFOLD_DPKG_BUILDFLAGS} --get ${kind}FLAGS
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind}FLAGS failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type chooses optimisation and debug information; the prefix maps are set below.
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
    string(TOLOWER ${kind} lower)
    set(hardening_${lower} ${flags})
  endforeach()
else()
  # Without dpkg-dev (install it: scripts/install-deps), the flags it gives on Debian 12.
  message(STATUS "dpkg-buildflags not found: using Debian 12's hardening flags as written here")
  set(hardening_c -fstack-protector-strong -Wformat -Werror=format-security)
  set(hardening_cxx ${hardening_c})
  set(hardening_cpp -Wdate-time -D_FORTIFY_SOURCE=2)
  set(hardening_ld -Wl,-z,relro -Wl,-z,now)
endif()
message(STATUS "Hardening: ${hardening_cxx} ${hardening_cpp} ${hardening_ld}")

# Fortified functions need optimisation: a Debug build leaves _FORTIFY_SOURCE out, not to warn in every file.
set(fortify ${hardening_cpp})
list(FILTER fortify INCLUDE REGEX "^-D_FORTIFY_SOURCE")
list(FILTER hardening_cpp EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
# One generator expression a flag: a list inside one would be split at its semicolons.
foreach(flag IN LISTS hardening_c)
  add_compile_options("$<$<COMPILE_LANGUAGE:C>:${flag}>")
endforeach()
foreach(flag IN LISTS hardening_cxx)
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${flag}>")
endforeach()
foreach(flag IN LISTS fortify)
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${flag}>")
endforeach()
add_compile_options(${hardening_cpp})
add_link_options(${hardening_ld})

# Paths in the objects (debug information, __FILE__) name the source and build folders as "." and "build".
# GCC applies the last map that matches, so the build folder's (often inside the source) comes second.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
