# Run by CPack between staging the install and making the package: the programs move from usr/bin to
# usr/games, where Debian keeps games. They find their data relative to themselves (../share/pipfold),
# which is the same from either folder.
file(GLOB_RECURSE staged_bins LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin")
foreach(bin IN LISTS staged_bins)
  if(IS_DIRECTORY ${bin} AND bin MATCHES "/usr/bin$")
    get_filename_component(usr ${bin} DIRECTORY)
    file(RENAME ${bin} ${usr}/games)
  endif()
endforeach()
