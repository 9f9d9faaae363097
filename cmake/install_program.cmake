include(GNUInstallDirs)

# marquell_install_program(TARGET MANUAL <page.1>)
# marquell_install_program(TARGET HELP2MAN "<what the program does>")
# Installs the program in bin and, on POSIX systems, its manual page in section 1, compressed as
# Debian keeps them: a page written by hand, or one that help2man makes from the program's
# --help when installing (so that only installing needs help2man).
function(marquell_install_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "MANUAL;HELP2MAN" "")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(WIN32)
    return()
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.1)
  if(arg_HELP2MAN)
    # The version is the project's, so that the program need not have a --version of its own.
    install(CODE "execute_process(COMMAND help2man --no-info --no-discard-stderr
      --version-string=${PROJECT_VERSION} \"--name=${arg_HELP2MAN}\" --output=${page}
      \"$<TARGET_FILE:${target}>\" COMMAND_ERROR_IS_FATAL ANY)")
  else()
    install(CODE "file(COPY_FILE \"${arg_MANUAL}\" \"${page}\")")
  endif()
  install(CODE "execute_process(COMMAND gzip -9nf \"${page}\" COMMAND_ERROR_IS_FATAL ANY)")
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
