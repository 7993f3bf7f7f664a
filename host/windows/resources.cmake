# Writes the program's resource script and manifest into out_dir. Used by the Windows build and by
# the cross-compiled checks, so both compile the very same resources.
function(corvessa_configure_windows_resources out_dir)
  set(CORVESSA_ICON_FILE ${PROJECT_SOURCE_DIR}/assets/icons/corvessa.ico)
  set(CORVESSA_MANIFEST_FILE ${out_dir}/corvessa.manifest)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/corvessa.manifest.in ${out_dir}/corvessa.manifest @ONLY)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/corvessa.rc.in ${out_dir}/corvessa.rc @ONLY)
endfunction()
