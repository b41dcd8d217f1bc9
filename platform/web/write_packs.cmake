# Writes one asset pack per game folder into SITE: pack-<folder>.data and the script
# pack-<folder>.js that loads it into the page's files at /assets/<folder>, made again
# when the asset list (ASSETS/manifest.txt) is newer. FOLDERS: the folders, comma-separated.
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
foreach(folder IN LISTS FOLDERS)
  set(data "${SITE}/pack-${folder}.data")
  if(EXISTS "${data}" AND NOT "${ASSETS}/manifest.txt" IS_NEWER_THAN "${data}")
    continue()
  endif()
  file(MAKE_DIRECTORY "${SITE}")
  execute_process(COMMAND "${PYTHON}" "${PACKAGER}" "${data}" --preload "${ASSETS}/${folder}@/assets/${folder}"
                          "--js-output=${SITE}/pack-${folder}.js"
                  WORKING_DIRECTORY "${SITE}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
