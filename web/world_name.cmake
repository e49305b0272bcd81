# Names the browser's storage after the world the page carries: writes OUTPUT, a script run
# before web/storage.js, setting Module.velkStorageName to "velkarune-" and the first 12 hex
# digits of a SHA-256 over the packaged world files (their paths and contents). Two worlds
# served from one site thus never share a save or key settings.
#   cmake -DSOURCE_DIR=<the repository> -DOUTPUT=<file> -P web/world_name.cmake
# The files are those web/web.cmake preloads: game/img, game/gamedata (never a save) and
# packaging/config.txt.
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/game/img/* ${SOURCE_DIR}/game/gamedata/*)
list(FILTER files EXCLUDE REGEX "savedata\\.wgd")
list(APPEND files packaging/config.txt)
list(SORT files)
set(listing "")
foreach(name IN LISTS files)
  file(SHA256 ${SOURCE_DIR}/${name} hash)
  string(APPEND listing "${name} ${hash}\n")
endforeach()
string(SHA256 world "${listing}")
string(SUBSTRING ${world} 0 12 world)
set(text "// Made by web/world_name.cmake: the browser storage of this world.\nModule.velkStorageName = 'velkarune-${world}';\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${text}")
