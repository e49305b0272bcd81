# Writes the sizes of the page's files into the page, for its loading bar (web/page.js counts
# every file: the script, the wasm and the data): the placeholder /*velk-file-sizes*/... in
# HTML becomes a JSON object {"velkarune.js": bytes, ...}. Run after each link of the page.
#   cmake -DDIR=<the build folder> -DHTML=<velkarune.html> -P web/file_sizes.cmake
set(sizes "")
foreach(name velkarune.js velkarune.wasm velkarune.data)
  file(SIZE ${DIR}/${name} size)
  string(APPEND sizes "${sizes_separator}\"${name}\":${size}")
  set(sizes_separator ",")
endforeach()
file(READ ${HTML} page)
string(REGEX REPLACE "/\\*velk-file-sizes\\*/[^;]*;" "/*velk-file-sizes*/{${sizes}};" page "${page}")
file(WRITE ${HTML} "${page}")
