# `make install` (cmake --install --strip): the programs and their data together in
# PREFIX/lib/quilmar, links to the programs in PREFIX/bin, the man pages in
# PREFIX/share/man/man1, and the vim/neovim plugin (editors/vim) where Debian's vim and
# neovim look for plugins of the system: PREFIX/share/vim/vimfiles and
# PREFIX/share/nvim/site. DESTDIR, when set, is put before every path written.
#
# In PREFIX/lib/quilmar the programs keep their names (swapsetup finds the swapper beside
# itself by its own name); in PREFIX/bin, and as man pages, the swapper and its
# configurator are quilmar-swap and quilmar-swapsetup, since swap and swapsetup are too
# generic for a directory every program shares.
#
# Beside the programs go two files made at install time, since they depend on the
# prefix the install is for (cmake --install --prefix may differ from the configured one):
#   SWAP.COM    the default settings of the swapper, naming PREFIX/lib/quilmar's
#               look-up program (each user's own copy is made from it, see
#               platform/user_files.h)
#   INSTALLED   the marker that makes the programs keep each user's QUILMAR.CFG and
#               SWAP.COM under $XDG_CONFIG_HOME/quilmar/ instead of beside themselves
set(QUILMAR_INSTALL_DIR lib/quilmar)
set(QUILMAR_INSTALLED_PROGRAMS quilmar quilmar-dict quilmar-lsp swapsetup swap)
# The name of each program's link in PREFIX/bin (and of its man page), in the same order.
set(QUILMAR_COMMAND_NAMES quilmar quilmar-dict quilmar-lsp quilmar-swapsetup quilmar-swap)

install(TARGETS ${QUILMAR_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${QUILMAR_INSTALL_DIR})
install(FILES ${CMAKE_BINARY_DIR}/QUILMAR.DCT ${CMAKE_BINARY_DIR}/QUILMAR.TXT DESTINATION ${QUILMAR_INSTALL_DIR})
foreach(program command IN ZIP_LISTS QUILMAR_INSTALLED_PROGRAMS QUILMAR_COMMAND_NAMES)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/man/${program}.1 DESTINATION share/man/man1 RENAME ${command}.1)
endforeach()
foreach(editor_dir share/vim/vimfiles share/nvim/site)
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/editors/vim/ DESTINATION ${editor_dir})
endforeach()

install(CODE "
  set(program_dir \"\${CMAKE_INSTALL_PREFIX}/${QUILMAR_INSTALL_DIR}\")
  set(staged_dir \"\$ENV{DESTDIR}\${program_dir}\")
  message(STATUS \"Writing: \${staged_dir}/SWAP.COM\")
  execute_process(COMMAND \"$<TARGET_FILE:make-swap-com>\" \"\${staged_dir}/SWAP.COM\" \"\${program_dir}\"
                  RESULT_VARIABLE written)
  if(NOT written EQUAL 0)
    message(FATAL_ERROR \"make-swap-com could not write \${staged_dir}/SWAP.COM\")
  endif()
  message(STATUS \"Writing: \${staged_dir}/INSTALLED\")
  file(WRITE \"\${staged_dir}/INSTALLED\"
       \"This copy of Quilmar is installed: each user's QUILMAR.CFG and SWAP.COM are kept in \"
       \"\\\$XDG_CONFIG_HOME/quilmar/ (or ~/.config/quilmar/), made from the defaults here.\\n\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${staged_dir}/SWAP.COM\" \"\${staged_dir}/INSTALLED\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  set(commands ${QUILMAR_COMMAND_NAMES})
  foreach(program ${QUILMAR_INSTALLED_PROGRAMS})
    list(POP_FRONT commands command)
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/\${command}\")
    message(STATUS \"Linking: \${link}\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"../${QUILMAR_INSTALL_DIR}/\${program}\" \"\${link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")
  endforeach()
")
