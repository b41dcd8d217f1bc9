# Writes SITE/sw.js from TEMPLATE: the list of the site's files to keep offline and
# a version from their contents, so that a changed site replaces the old copy.
file(GLOB files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM files sw.js)
list(FILTER files EXCLUDE REGEX "\\.(br|gz)$")  # compressed copies: the server's choice
list(SORT files)
set(digests "")
set(list "'./'")
foreach(f IN LISTS files)
  file(SHA256 "${SITE}/${f}" digest)
  string(APPEND digests "${f} ${digest}\n")
  string(APPEND list ", './${f}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 VERSION)
set(FILES "${list}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
