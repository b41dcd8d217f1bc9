# Writes compressed copies beside the site's text and code files (SITE): NAME.br
# (brotli) and NAME.gz (gzip), for a server to send to browsers that accept them.
# A copy is made again only when its file is newer. Pictures are compressed already.
file(GLOB files "${SITE}/*")
foreach(f IN LISTS files)
  if(NOT f MATCHES "\\.(html|js|wasm|data|webmanifest|json|txt)$")
    continue()
  endif()
  if(NOT EXISTS "${f}.br" OR "${f}" IS_NEWER_THAN "${f}.br")
    execute_process(COMMAND "${BROTLI}" --best --force --keep --output=${f}.br "${f}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  if(NOT EXISTS "${f}.gz" OR "${f}" IS_NEWER_THAN "${f}.gz")
    execute_process(COMMAND "${GZIP}" -9 --no-name --force --keep "${f}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
