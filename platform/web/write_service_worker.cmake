# Writes SITE/sw.js from TEMPLATE: the site's files to keep offline, each with its
# SHA-256 (the worker checks that what it keeps is this build's), and a version from
# their contents, so that a changed site replaces the old copy.
file(GLOB files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM files sw.js)
list(FILTER files EXCLUDE REGEX "\\.(br|gz)$")  # compressed copies: the server's choice
# The games' asset packs are kept once fetched, not with the page (they count in the
# version all the same).
set(kept "${files}")
list(FILTER kept EXCLUDE REGEX "^pack-")
list(SORT files)
set(digests "")
file(SHA256 "${SITE}/index.html" page)
set(list "'./': '${page}'")  # the site's address serves its page
foreach(f IN LISTS files)
  file(SHA256 "${SITE}/${f}" digest)
  string(APPEND digests "${f} ${digest}\n")
  list(FIND kept "${f}" at)
  if(at GREATER -1)
    string(APPEND list ",\n  './${f}': '${digest}'")
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 VERSION)
set(FILES "${list}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
