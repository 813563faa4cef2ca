# holidaycal_manual_page(<target> <name> <one-line description> [INCLUDE <file>]): the manual
# page of a program, made by help2man from its own --help and --version and the sections of an
# include file (help2man's [SECTION] form), gzipped as Debian keeps manual pages, and installed
# with the program.
function(holidaycal_manual_page target name description)
    cmake_parse_arguments(PARSE_ARGV 3 page "" INCLUDE "")
    find_program(HELP2MAN help2man REQUIRED)
    find_program(GZIP gzip REQUIRED)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.1)
    set(include_options)
    set(include_depends)
    if(page_INCLUDE)
        set(include_options --include ${CMAKE_CURRENT_SOURCE_DIR}/${page_INCLUDE})
        set(include_depends ${CMAKE_CURRENT_SOURCE_DIR}/${page_INCLUDE})
    endif()
    add_custom_command(OUTPUT ${page} ${page}.gz
        COMMAND ${HELP2MAN} --no-info --no-discard-stderr --name ${description}
            ${include_options} --output ${page} $<TARGET_FILE:${target}>
        COMMAND ${GZIP} -9nf -k ${page}
        DEPENDS ${target} ${include_depends}
        COMMENT "Making the ${name} manual page")
    add_custom_target(${name}_man ALL DEPENDS ${page} ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT holidays)
endfunction()
