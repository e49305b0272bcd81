# The floor plan as a check: every #include "folder/..." of a source file must name its own
# folder or one the table below lets it use, and no file outside tests/ is named like a test.
#   cmake -DSOURCE_DIR=... -P check_layers.cmake
# Each row: a folder, then the folders its files may include (their own is always allowed).
# A file belongs to the longest folder of the table that holds it. Game floors go upward
# in this order: platform, data, ui, menus, battle, field, scenes, app.
set(floors platform data ui menus battle field scenes app)
set(rules
  "platform:"
  "data:platform"
  "ui:platform,data"
  "menus:platform,data,ui"
  "battle:platform,data,ui,menus"
  "field:platform,data,ui,menus,battle"
  "scenes:platform,data,ui,menus,battle,field"
  "app:platform,data,ui,menus,battle,field,scenes"
  "editor:platform,data,ui"
  "editor/ui:platform,data,ui,editor"
  "support:platform,data,ui,menus,battle,field,scenes,app"
  "tools:"
  "fuzz:platform,data,ui,menus,battle,field,scenes,app,editor,support"
  "bench:platform,data,ui,menus,battle,field,scenes,app,editor,support"
  "tests:platform,data,ui,menus,battle,field,scenes,app,editor,support"
  "tests/monkey:platform,data,ui,menus,battle,field,scenes,app,support")

set(folders)
foreach(rule ${rules})
  string(REGEX REPLACE ":.*" "" folder "${rule}")
  string(REGEX REPLACE "^[^:]*:" "" allowed "${rule}")
  string(REPLACE "," ";" allowed "${allowed}")
  list(APPEND folders ${folder})
  set(allowed_${folder} ${folder} ${allowed})
endforeach()
# tests/monkey may use the tests' shared support, never another suite's sources.
list(APPEND allowed_tests/monkey tests/support)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.inc)
set(faults 0)
foreach(source ${sources})
  if(source MATCHES "^(build|\\.git|tests/web/node_modules)")
    continue()
  endif()
  # The folder of the file: the longest folder of the table that holds it.
  set(owner "")
  foreach(folder ${folders})
    string(LENGTH "${folder}" length)
    string(LENGTH "${owner}" owner_length)
    if(source MATCHES "^${folder}/" AND length GREATER owner_length)
      set(owner ${folder})
    endif()
  endforeach()
  if(owner STREQUAL "")
    message(SEND_ERROR "${source}: in no folder of the floor plan (add its folder to tests/layers/check_layers.cmake)")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  if(NOT owner MATCHES "^tests" AND source MATCHES "_test\\.(h|cpp)$")
    message(SEND_ERROR "${source}: only tests are named *_test")
    math(EXPR faults "${faults} + 1")
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[^\"]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    set(ok FALSE)
    foreach(folder ${allowed_${owner}})
      if(included MATCHES "^${folder}/")
        set(ok TRUE)
      endif()
    endforeach()
    # A folder's own subfolder rows are stricter: editor/ may not reach up into editor/ui/.
    if(ok AND NOT owner MATCHES "^tests")
      foreach(folder ${folders})
        if(included MATCHES "^${folder}/" AND folder MATCHES "^${owner}/")
          set(ok FALSE)
        endif()
      endforeach()
    endif()
    if(NOT ok)
      message(SEND_ERROR "${source}: includes ${included}, above its floor (${owner})")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) break the floor plan (docs/CONVENTIONS.md)")
endif()
list(LENGTH sources count)
message(STATUS "floor plan kept by every include of ${count} files")
