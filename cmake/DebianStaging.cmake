# Run by CPack on the staged package before it is packed: manual pages and the changelog
# compressed as Debian keeps them (gzip -9n, no time stamp).
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/*.1")
foreach(page ${pages})
  execute_process(COMMAND gzip -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(GLOB_RECURSE readmes "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/quorvel/README.md")
foreach(readme ${readmes})
  get_filename_component(doc ${readme} DIRECTORY)
  configure_file(${CPACK_QUORVEL_CHANGELOG} ${doc}/changelog COPYONLY)
  execute_process(COMMAND gzip -9nf ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)
endforeach()
