# Writes the page's asset packs into SITE, each as NAME.data and the script NAME.js that
# loads it into the page's files under /assets: pack-<folder> for the assets of each game
# folder of FOLDERS, and pack-shared for the assets in no such folder and not in MENU
# (which come with the page). Both lists are comma-separated. The assets are those the
# asset list (ASSETS/manifest.txt) names, so files an older build left in ASSETS stay
# out. A pack is made again when the list is newer than it.
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
string(REPLACE "," ";" MENU "${MENU}")

function(write_pack name)  # name, then "source@destination" arguments
  if(EXISTS "${SITE}/pack-${name}.data" AND NOT "${ASSETS}/manifest.txt" IS_NEWER_THAN "${SITE}/pack-${name}.data")
    return()
  endif()
  file(MAKE_DIRECTORY "${SITE}")
  # Named from the site's folder: the script knows its pack by that name.
  execute_process(COMMAND "${PYTHON}" "${PACKAGER}" "pack-${name}.data" --preload ${ARGN} "--js-output=pack-${name}.js"
                  WORKING_DIRECTORY "${SITE}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(STRINGS "${ASSETS}/manifest.txt" lines)
set(shared "")
foreach(folder IN LISTS FOLDERS)
  set(files_${folder} "")
endforeach()
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[0-9]+ [0-9a-f]+ " "" f "${line}")
  string(REGEX MATCH "^[^/]+" top "${f}")
  list(FIND FOLDERS "${top}" in_game)
  list(FIND MENU "${f}" with_page)
  if(NOT in_game EQUAL -1)
    list(APPEND files_${top} "${ASSETS}/${f}@/assets/${f}")
  elseif(with_page EQUAL -1)
    list(APPEND shared "${ASSETS}/${f}@/assets/${f}")
  endif()
endforeach()
foreach(folder IN LISTS FOLDERS)
  write_pack(${folder} ${files_${folder}})
endforeach()
write_pack(shared ${shared})
