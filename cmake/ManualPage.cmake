# holidaycal_manual_page(<target> <name> <one-line description>): the manual page of a program,
# made by help2man from its own --help and --version, gzipped as Debian keeps manual pages, and
# installed with the program.
function(holidaycal_manual_page target name description)
    find_program(HELP2MAN help2man REQUIRED)
    find_program(GZIP gzip REQUIRED)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.1)
    add_custom_command(OUTPUT ${page} ${page}.gz
        COMMAND ${HELP2MAN} --no-info --no-discard-stderr --name ${description} --output ${page}
            $<TARGET_FILE:${target}>
        COMMAND ${GZIP} -9nf -k ${page}
        DEPENDS ${target}
        COMMENT "Making the ${name} manual page")
    add_custom_target(${name}_man ALL DEPENDS ${page} ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT holidays)
endfunction()
