# Lays out the servable folder of the browser build: the page, the module, the manifest with its icons,
# and the service worker stamped with the build's hash and the list of files it keeps.
#   cmake -DSHELL_DIR=... -DMODULE_DIR=... -DSITE_DIR=... -DICON_TOOL=... -P AssembleSite.cmake
# ICON_TOOL is the desktop program (`pipfold --icon`), so the icons are drawn by the game's own renderer.
foreach(var SHELL_DIR MODULE_DIR SITE_DIR ICON_TOOL)
  if(NOT ${var})
    message(FATAL_ERROR "AssembleSite.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT EXISTS "${ICON_TOOL}")
  message(FATAL_ERROR "The icons are drawn by the desktop program, which is not built at ${ICON_TOOL}: run `make web`.")
endif()

file(REMOVE_RECURSE "${SITE_DIR}")
file(MAKE_DIRECTORY "${SITE_DIR}/icons")
file(COPY "${SHELL_DIR}/index.html" "${SHELL_DIR}/pipfold-page.js" "${SHELL_DIR}/manifest.webmanifest"
  DESTINATION "${SITE_DIR}")
file(COPY "${MODULE_DIR}/pipfold.js" "${MODULE_DIR}/pipfold.wasm" DESTINATION "${SITE_DIR}")
# The font's licence travels with the font in the module (served, not kept offline: the game never reads it).
if(FONT_LICENCE)
  configure_file("${FONT_LICENCE}" "${SITE_DIR}/font-licence.txt" COPYONLY)
endif()

# The icons the manifest names, as file:size:flag, and the home-screen icon of Apple's browsers, which
# fill an icon's transparent corners with black: it is the full-bleed (maskable) one.
foreach(icon "icon-192.png:192:" "icon-512.png:512:" "icon-maskable-512.png:512:--maskable"
             "apple-touch-icon-180.png:180:--maskable")
  string(REPLACE ":" ";" fields "${icon}")
  list(GET fields 0 name)
  list(GET fields 1 size)
  list(LENGTH fields count)
  set(kind "")
  if(count GREATER 2)
    list(GET fields 2 kind)
  endif()
  execute_process(COMMAND "${ICON_TOOL}" --icon "${SITE_DIR}/icons/${name}" --size ${size} ${kind}
    RESULT_VARIABLE status ERROR_VARIABLE message)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The icon ${name} could not be drawn: ${message}")
  endif()
endforeach()

# Every file the service worker keeps, and the build's hash over all of them (names and contents). The
# manifest's large icons and the home-screen icon are left to the browser, which fetches and keeps them
# itself when the app is installed; the page never shows them, so offline play does not need them.
file(GLOB_RECURSE site_files RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
list(REMOVE_ITEM site_files "icons/icon-512.png" "icons/icon-maskable-512.png" "icons/apple-touch-icon-180.png"
     "font-licence.txt")
list(SORT site_files)
set(digest_input "")
set(cached "\"./\"")
foreach(name IN LISTS site_files)
  file(SHA256 "${SITE_DIR}/${name}" file_hash)
  string(APPEND digest_input "${name} ${file_hash}\n")
  string(APPEND cached ", \"${name}\"")
endforeach()
string(SHA256 build_hash "${digest_input}")
string(SUBSTRING "${build_hash}" 0 16 PIPFOLD_BUILD_HASH)
set(PIPFOLD_CACHED_FILES "${cached}")
configure_file("${SHELL_DIR}/sw.js.in" "${SITE_DIR}/sw.js" @ONLY)
file(WRITE "${SITE_DIR}/build-hash.txt" "${PIPFOLD_BUILD_HASH}\n")
message(STATUS "Pipfold for the browser: ${SITE_DIR} (build ${PIPFOLD_BUILD_HASH})")
