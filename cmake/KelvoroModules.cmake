# How the code's folders become libraries.
#
# Every folder is compiled against an include root of its own that holds only the
# folders it may use (links to the source folders, made at configure time). A game
# library sees the engine layer, core/ and ads/ and its own folder, so a game that
# includes another game's header does not compile.

# Gives TARGET an include root holding FOLDERs (paths below the source root), with
# SCOPE PUBLIC, PRIVATE or INTERFACE as for target_include_directories.
function(kelvoro_include_root TARGET SCOPE)
  set(root "${CMAKE_BINARY_DIR}/include/${TARGET}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS "${root}/${folder}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${TARGET} ${SCOPE} "${root}")
endfunction()

# Adds the game in FOLDER: its CMakeLists.txt builds kelvoro_<FOLDER> with
# kelvoro_game_library(), and the app links it.
function(kelvoro_add_game FOLDER)
  add_subdirectory("${FOLDER}")
  set_property(GLOBAL APPEND PROPERTY KELVORO_GAME_LIBRARIES "kelvoro_${FOLDER}")
endfunction()

# In a game's folder: the static library kelvoro_<folder> of SOURCES, on the engine
# layer and kelvoro_core only. A path that climbs out of the folder ("../") would get
# round the include root, so it stops the configuration.
function(kelvoro_game_library)
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  file(GLOB code "${CMAKE_CURRENT_SOURCE_DIR}/*.h" "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(file IN LISTS code)
    file(STRINGS "${file}" climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][.][.]/")
    if(climbing)
      message(FATAL_ERROR "${file}: a game includes only its own folder, core/, ads/ and platform/: ${climbing}")
    endif()
  endforeach()
  add_library(kelvoro_${folder} STATIC ${ARGN})
  target_link_libraries(kelvoro_${folder} PUBLIC kelvoro_core)
  kelvoro_include_root(kelvoro_${folder} PUBLIC "${folder}")
endfunction()

# The page is built for size; these files' loops (over every pixel or byte) are built for
# speed. The compiler driver turns a size build into one that inlines nothing on its
# own, which a later -O2 does not undo: -finline-functions does.
function(kelvoro_build_for_speed_in_page)
  if(EMSCRIPTEN)
    set_source_files_properties(${ARGN}
      PROPERTIES COMPILE_OPTIONS "-O2;-finline-functions" SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
