# The browser build (configured with emcmake by tools/web.sh): SDL from the folder
# tools/web_sdl.sh builds, the JSON library's headers from the build machine, and
# kelvoro_web_site(), which builds the page into KELVORO_WEB_SITE_DIR.

set(KELVORO_WEB_SDL_PREFIX "" CACHE PATH "Where SDL2, SDL2_image and SDL2_mixer for the web are installed")
set(KELVORO_WEB_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page is built")
if(NOT KELVORO_WEB_SDL_PREFIX)
  message(FATAL_ERROR "Set KELVORO_WEB_SDL_PREFIX (bash tools/web.sh build does)")
endif()
# Emscripten's own folder holds a package file for its downloaded SDL port, which
# cannot be had here: name ours.
set(SDL2_DIR "${KELVORO_WEB_SDL_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(SDL2_image_DIR "${KELVORO_WEB_SDL_PREFIX}/lib/cmake/SDL2_image" CACHE PATH "" FORCE)
set(SDL2_mixer_DIR "${KELVORO_WEB_SDL_PREFIX}/lib/cmake/SDL2_mixer" CACHE PATH "" FORCE)
find_package(SDL2 CONFIG REQUIRED)
# SDL2_image's package file asks for libpng even though this build reads PNG with
# its built-in reader: an empty stand-in answers it. It reads WebP with libwebp's
# decoder, built beside it.
add_library(PNG::PNG INTERFACE IMPORTED)
add_library(WebP::webp STATIC IMPORTED)
set_target_properties(WebP::webp PROPERTIES IMPORTED_LOCATION "${KELVORO_WEB_SDL_PREFIX}/lib/libwebpdecoder.a")
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
add_library(SDL2_image::SDL2_image ALIAS SDL2_image::SDL2_image-static)
add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)

# The JSON library is headers only: a copy of the build machine's, so that no host
# system folder joins the include path.
find_path(KELVORO_HOST_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY "${KELVORO_HOST_JSON_INCLUDE}/nlohmann" DESTINATION "${CMAKE_BINARY_DIR}/json_include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/json_include")

# Exceptions are WebAssembly's own (-fwasm-exceptions): a call that may throw costs
# nothing until something throws, where emscripten's JavaScript catching sends every
# such call through an invoke_ helper in JavaScript. This C++ library's coroutines are
# the TS ones (platform/engine/coroutine.h).
add_compile_options(-fwasm-exceptions -fcoroutines-ts -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(KELVORO_BROTLI brotli REQUIRED)
find_program(KELVORO_GZIP gzip REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# What the menu draws and the sounds (opened once the first frame is drawn) come with
# the page; the asset folders of the games (as app/web_main.cpp names them) are packs of
# their own and the other assets the pack "shared", fetched when a game is first entered.
set(KELVORO_WEB_MENU_ASSETS menu_background.webp menu_title.webp btn_puzzle15.webp btn_image_puzzle.webp btn_numim.webp
    btn_drag_puzzle.webp ads/banner.webp slide.wav swap.wav win.wav manifest.txt)
set(KELVORO_WEB_PACKS puzzle15 imagepuzzle numim dragpuzzle)

# The page, with the game's code from SOURCES (in the calling folder).
function(kelvoro_web_site)
  set(site "${KELVORO_WEB_SITE_DIR}")
  set(shell "${CMAKE_SOURCE_DIR}/platform/web/shell")
  add_executable(kelvoro ${ARGN})
  target_link_libraries(kelvoro PRIVATE kelvoro_app kelvoro_backends)
  add_dependencies(kelvoro kelvoro_assets kelvoro_asset_manifest)
  set_target_properties(kelvoro PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}"
                        LINK_DEPENDS "${CMAKE_SOURCE_DIR}/platform/web/audio_start.js;${CMAKE_SOURCE_DIR}/platform/web/browser_pictures.js")
  # SDL's audio calls its callback through dynCall. The name starts with "$", which
  # the build tool would escape on a command line: a response file keeps it whole.
  file(WRITE "${CMAKE_BINARY_DIR}/web_link_options.txt" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$dynCall\n")
  # The stack: the whole web test run needs under 256 KiB (measured with a stack check);
  # the memory the default 5 MiB would hold back goes to the heap. The drawing uses no
  # WebGL extension: the context is made without turning each one on, which costs a
  # call to the GPU process apiece.
  target_link_options(kelvoro PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "-sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency"
    "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
    "@${CMAKE_BINARY_DIR}/web_link_options.txt"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/audio_start.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/browser_pictures.js"
    )
  add_custom_command(TARGET kelvoro POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -DJS=${site}/kelvoro.js -P "${CMAKE_SOURCE_DIR}/platform/web/check_no_invoke.cmake"
    VERBATIM)
  foreach(file IN LISTS KELVORO_WEB_MENU_ASSETS)
    target_link_options(kelvoro PRIVATE "SHELL:--preload-file ${KELVORO_ASSET_DIR}/${file}@/assets/${file}")
  endforeach()
  list(JOIN KELVORO_WEB_MENU_ASSETS "," menu)
  target_compile_definitions(kelvoro PRIVATE "KELVORO_WEB_MENU_ASSETS=\"${menu}\"")
  list(JOIN KELVORO_WEB_PACKS "," folders)
  add_custom_target(kelvoro_packs
    COMMAND "${CMAKE_COMMAND}" -DSITE=${site} -DASSETS=${KELVORO_ASSET_DIR} "-DFOLDERS=${folders}" "-DMENU=${menu}"
            -DPYTHON=${Python3_EXECUTABLE} -DPACKAGER=${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
            -P "${CMAKE_SOURCE_DIR}/platform/web/write_packs.cmake"
    VERBATIM)
  add_dependencies(kelvoro_packs kelvoro_assets kelvoro_asset_manifest)
  add_dependencies(kelvoro kelvoro_packs)

  # The page around the game, its app manifest and icons (from the menu's sliding
  # puzzle button), and the service worker that keeps every file for offline play.
  set(page_files "")
  foreach(file index.html loader.js storage.js manifest.webmanifest)
    add_custom_command(OUTPUT "${site}/${file}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${shell}/${file}" "${site}/${file}"
      DEPENDS "${shell}/${file}" VERBATIM)
    list(APPEND page_files "${site}/${file}")
  endforeach()
  foreach(size 192 512)
    add_custom_command(OUTPUT "${site}/icon-${size}.png"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${site}"
      COMMAND "${RSVG_CONVERT}" -w ${size} -h ${size} -o "${site}/icon-${size}.png"
              "${CMAKE_SOURCE_DIR}/assets/svg/btn_puzzle15.svg"
      DEPENDS "${CMAKE_SOURCE_DIR}/assets/svg/btn_puzzle15.svg" VERBATIM)
    list(APPEND page_files "${site}/icon-${size}.png")
  endforeach()
  add_custom_target(kelvoro_page ALL DEPENDS ${page_files})
  add_dependencies(kelvoro kelvoro_page)
  # The worker's list of files and digests, written again after every build, so that it
  # names this build whatever changed (the code or only a page file); its text changes
  # only when a file did.
  add_custom_target(kelvoro_service_worker ALL
    COMMAND "${CMAKE_COMMAND}" -DSITE=${site} -DTEMPLATE=${shell}/sw.js.in
            -P "${CMAKE_SOURCE_DIR}/platform/web/write_service_worker.cmake"
    VERBATIM)
  add_dependencies(kelvoro_service_worker kelvoro kelvoro_page)
  # Compressed copies of the site's files, made again for every changed file.
  add_custom_target(kelvoro_site_compressed ALL
    COMMAND "${CMAKE_COMMAND}" -DSITE=${site} -DBROTLI=${KELVORO_BROTLI} -DGZIP=${KELVORO_GZIP}
            -P "${CMAKE_SOURCE_DIR}/platform/web/compress_site.cmake"
    VERBATIM)
  add_dependencies(kelvoro_site_compressed kelvoro kelvoro_service_worker)
endfunction()
