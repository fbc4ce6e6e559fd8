# The default voice pack, made once at build time by voice/make-voice-pack with espeak-ng
# and sox into share/quorvel/wave of the build folder, from where it is installed.
find_program(QUORVEL_ESPEAK_NG espeak-ng)
find_program(QUORVEL_SOX sox)
set(missing "")
if(NOT QUORVEL_ESPEAK_NG)
  list(APPEND missing espeak-ng)
endif()
if(NOT QUORVEL_SOX)
  list(APPEND missing sox)
endif()
if(missing)
  list(JOIN missing " and " missing)
  message(FATAL_ERROR
    "The default voice pack is made at build time with espeak-ng and sox, and ${missing} "
    "cannot be found. Install it with scripts/install-deps --build (Debian packages "
    "espeak-ng and sox).")
endif()

set(QUORVEL_VOICE_PACK_DIR ${CMAKE_BINARY_DIR}/share/quorvel/wave)
set(QUORVEL_VOICE_PACK_STAMP ${CMAKE_BINARY_DIR}/share/quorvel/wave.made)
# The generator only makes clips that are missing, so a changed word list adds its new
# clips to the pack without remaking the others.
add_custom_command(
  OUTPUT ${QUORVEL_VOICE_PACK_STAMP}
  COMMAND ${CMAKE_SOURCE_DIR}/voice/make-voice-pack ${QUORVEL_VOICE_PACK_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${QUORVEL_VOICE_PACK_STAMP}
  DEPENDS ${CMAKE_SOURCE_DIR}/voice/make-voice-pack ${CMAKE_SOURCE_DIR}/voice/words.tsv
          ${CMAKE_SOURCE_DIR}/voice/help.txt
  COMMENT "Making the default voice pack (espeak-ng) in share/quorvel/wave"
  VERBATIM)
add_custom_target(voice_pack ALL DEPENDS ${QUORVEL_VOICE_PACK_STAMP})
