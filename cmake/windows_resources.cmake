# marquell_windows_resources(TARGET "<what the program is>")
# Gives a Windows program the tool's icon and its version information, from
# app/windows/program.rc.in. Elsewhere it does nothing.
function(marquell_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  set(MARQUELL_PROGRAM ${target})
  set(MARQUELL_DESCRIPTION "${description}")
  set(MARQUELL_ICON ${PROJECT_SOURCE_DIR}/app/windows/marquell.ico)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/app/windows/program.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
endfunction()
