# The UI tests' temporary folder: made empty before them (MODE=empty), and found empty after them
# (MODE=check), or this fails naming what a test process left there.
if(MODE STREQUAL "empty")
    file(REMOVE_RECURSE ${FOLDER})
    file(MAKE_DIRECTORY ${FOLDER})
else()
    file(GLOB left LIST_DIRECTORIES true ${FOLDER}/* ${FOLDER}/.*)
    if(left)
        list(JOIN left "\n    " left)
        message(FATAL_ERROR "Left in the temporary folder by a UI test process:\n    ${left}")
    endif()
endif()
