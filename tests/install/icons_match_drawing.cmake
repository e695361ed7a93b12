# cmake -DRSVG_CONVERT=PATH -DICONS=DIR -DWORK=DIR -P icons_match_drawing.cmake: renders DIR/trie-tree.svg
# at the size of each committed DIR/trie-tree-SIZE.png and fails where the two differ.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB renderings ${ICONS}/trie-tree-*.png)
foreach(committed IN LISTS renderings)
    string(REGEX MATCH "([0-9]+)\\.png$" _ ${committed})
    set(size ${CMAKE_MATCH_1})
    execute_process(COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} ${ICONS}/trie-tree.svg
        --output ${WORK}/${size}.png COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${committed} ${WORK}/${size}.png RESULT_VARIABLE differ)
    if(differ)
        message(SEND_ERROR "${committed} is not the drawing at ${size} pixels: run scripts/icons")
    endif()
endforeach()
