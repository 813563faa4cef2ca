# Our own targets build warning-free; third-party headers come in as system includes. Warnings
# stop the build only when asked (the presets and CI do), not for a project that builds this one.
function(holidaycal_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${HOLIDAYCAL_WERROR}>:/WX>)
    else()
        target_compile_options(${target}
            PRIVATE -Wall -Wextra -Wpedantic $<$<BOOL:${HOLIDAYCAL_WERROR}>:-Werror>)
    endif()
endfunction()
