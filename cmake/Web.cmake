# The browser build (scripts/web-build.sh, docs/web.md): the page's program and the headless driver for
# node, linked from the same objects into XIANXIA_WEB_OUT.
set(XIANXIA_WEB_OUT "${CMAKE_BINARY_DIR}/web" CACHE PATH "Where the page and the node driver go")
set(XIANXIA_WEB_CONTENT "${CMAKE_CURRENT_SOURCE_DIR}/content" CACHE PATH "The content folder the page preloads")

# SDL's audio JavaScript calls the library helpers in library-functions.json (emscripten's own SDL2 port
# adds them); their names start with $, which does not survive the build tool's quoting, hence the file.
set(web_link -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library-functions.json)

# The page: the game's loop sleeps in SDL_Delay every frame, which Asyncify turns into a return to the
# browser. The content is one preloaded package; the saves live in IndexedDB (web/pre.js).
add_executable(xianxia_web src/main.cpp)
target_link_libraries(xianxia_web PRIVATE xianxia_game)
set_target_properties(xianxia_web PROPERTIES OUTPUT_NAME xianxia SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${XIANXIA_WEB_OUT})
target_link_options(xianxia_web PRIVATE ${web_link} -sASYNCIFY -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js"
  -sEXPORTED_RUNTIME_METHODS=[FS]
  "SHELL:--preload-file ${XIANXIA_WEB_CONTENT}@/content")
set_property(TARGET xianxia_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js)
add_custom_command(TARGET xianxia_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${XIANXIA_WEB_OUT}/index.html)

# The driver: the same game under node, reading and writing the real files (scripts, stores, dumps).
add_executable(xianxia_node src/main.cpp)
target_link_libraries(xianxia_node PRIVATE xianxia_game)
set_target_properties(xianxia_node PROPERTIES OUTPUT_NAME xianxia SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${XIANXIA_WEB_OUT}/driver)
target_link_options(xianxia_node PRIVATE ${web_link} -sENVIRONMENT=node -sNODERAWFS=1
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/node-pre.js")
set_property(TARGET xianxia_node APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/node-pre.js)
