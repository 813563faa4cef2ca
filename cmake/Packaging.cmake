# Debian packages, made by cpack (scripts/package.sh): "holidays", the window and the command line
# with their desktop files and manual pages, for users; "libholidaycal-dev", the static libraries,
# headers and CMake package, for developers; "python3-holidaycal", the Python package, where it is
# built. The libraries are static, as the programs use them,
# so there is no runtime library package to keep in step with a soname.

# The licence and the Debian changelog of each package, also installed with the programs.
find_program(GZIP gzip REQUIRED)
set(package_doc ${CMAKE_INSTALL_DATADIR}/doc)
string(REPLACE "-" ";" date_parts ${HOLIDAYCAL_RELEASE_DATE})
list(GET date_parts 0 year)
list(GET date_parts 1 month)
list(GET date_parts 2 day)
# The release date as Debian's changelog writes it: "Tue, 22 Dec 2026 00:00:00 +0000". The
# weekday by Sakamoto's method.
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR month_index "${month} - 1")
list(GET month_offsets ${month_index} offset)
set(y ${year})
if(month LESS 3)
    math(EXPR y "${y} - 1")
endif()
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET weekday_names ${weekday} weekday_name)
list(GET month_names ${month_index} month_name)
set(HOLIDAYCAL_CHANGELOG_DATE "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000")
set(HOLIDAYCAL_MAINTAINER "The holiday-calendar developers <maintainers@holidaycal.org>")

set(packages holidays libholidaycal-dev)
set(HOLIDAYCAL_PACKAGE_COMPONENTS holidays dev)
if(HOLIDAYCAL_HAVE_PYTHON)
    list(APPEND packages python3-holidaycal)
    list(APPEND HOLIDAYCAL_PACKAGE_COMPONENTS python)
endif()
foreach(package IN LISTS packages)
    list(FIND packages ${package} index)
    list(GET HOLIDAYCAL_PACKAGE_COMPONENTS ${index} component)
    set(HOLIDAYCAL_PACKAGE ${package})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.Debian.in
        ${PROJECT_BINARY_DIR}/packaging/${package}/changelog @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/copyright.in
        ${PROJECT_BINARY_DIR}/packaging/${package}/copyright @ONLY)
    set(changelog ${PROJECT_BINARY_DIR}/packaging/${package}/changelog)
    add_custom_command(OUTPUT ${changelog}.gz
        COMMAND ${GZIP} -9nf -k ${changelog}
        DEPENDS ${changelog}
        COMMENT "Compressing the ${package} changelog")
    add_custom_target(${package}_changelog ALL DEPENDS ${changelog}.gz)
    install(FILES ${changelog}.gz ${PROJECT_BINARY_DIR}/packaging/${package}/copyright
        DESTINATION ${package_doc}/${package} COMPONENT ${component})
endforeach()

# What the -dev package's users link besides it: the Debian packages that own the libraries its
# static libraries need, as dpkg knows them.
find_package(ICU QUIET COMPONENTS uc i18n)
set(dev_depends)
set(linked ${ICU_UC_LIBRARY} ${ICU_I18N_LIBRARY})
if(HOLIDAYCAL_BUILD_EXPORT)
    find_package(LibIcal QUIET CONFIG)
    get_target_property(ical_archive ical-static IMPORTED_LOCATION_NONE)
    list(APPEND linked ${ical_archive})
endif()
find_program(DPKG_QUERY dpkg-query)
foreach(file IN LISTS linked)
    if(DPKG_QUERY AND file)
        execute_process(COMMAND ${DPKG_QUERY} -S ${file}
            OUTPUT_VARIABLE owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        string(REGEX REPLACE "[:,].*" "" owner "${owner}")
        if(owner)
            list(APPEND dev_depends ${owner})
        endif()
    endif()
endforeach()
list(REMOVE_DUPLICATES dev_depends)
list(JOIN dev_depends ", " dev_depends)

# The libraries linked into the programs, which Debian records so that a security update of one
# finds the package to rebuild: Static-Built-Using for every one, Built-Using for those whose
# licence asks for their source beside the program (glibc, libical and Nettle, LGPL). The C library and
# the C++ runtime only where the command line is a static program, ICU where its archives are
# linked; libical is always linked in.
set(static_archives)
if(HOLIDAYCAL_BUILD_EXPORT AND ical_archive)
    list(APPEND static_archives ${ical_archive})
endif()
# Nettle's SHA-256, in the command line's feed tree.
if(HOLIDAYCAL_BUILD_CLI AND HOLIDAYCAL_NETTLE_STATIC)
    get_filename_component(nettle_archive "${HOLIDAYCAL_NETTLE_STATIC}" REALPATH)
    list(APPEND static_archives ${nettle_archive})
endif()
if(HOLIDAYCAL_BUILD_CLI AND HOLIDAYCAL_STATIC_CLI AND HOLIDAYCAL_HAVE_STATIC_ICU
    AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
    list(APPEND static_archives ${HOLIDAYCAL_icuuc_ARCHIVE})
    set(runtimes libstdc++.a)
    if(HOLIDAYCAL_HAVE_STATIC_PIE)
        list(APPEND runtimes libc.a)
    endif()
    foreach(runtime IN LISTS runtimes)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
            OUTPUT_VARIABLE archive OUTPUT_STRIP_TRAILING_WHITESPACE)
        get_filename_component(archive "${archive}" REALPATH)
        list(APPEND static_archives ${archive})
    endforeach()
endif()
set(static_sources)
set(licence_sources)
foreach(file IN LISTS static_archives)
    if(DPKG_QUERY)
        execute_process(COMMAND ${DPKG_QUERY} -S ${file}
            OUTPUT_VARIABLE owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        string(REGEX REPLACE "[:,].*" "" owner "${owner}")
        if(owner)
            execute_process(COMMAND ${DPKG_QUERY} -W "-f=\${source:Package} (= \${source:Version})"
                ${owner} OUTPUT_VARIABLE source ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
            list(APPEND static_sources "${source}")
            if(source MATCHES "^(glibc|libical3|nettle) ")
                list(APPEND licence_sources "${source}")
            endif()
        endif()
    endif()
endforeach()
list(REMOVE_DUPLICATES static_sources)
list(REMOVE_DUPLICATES licence_sources)
list(JOIN static_sources ", " static_sources)
list(JOIN licence_sources ", " licence_sources)
# CPack writes no such fields: scripts/package.sh adds these lines to the package's control file.
set(extra_fields "")
if(static_sources)
    string(APPEND extra_fields "Static-Built-Using: ${static_sources}\n")
endif()
if(licence_sources)
    string(APPEND extra_fields "Built-Using: ${licence_sources}\n")
endif()
file(WRITE ${PROJECT_BINARY_DIR}/packaging/holidays/control-fields "${extra_fields}")

# What lintian says of the package and is not so, each with its reason; for the Debian package
# alone (a component install, as CPack's, takes it, a whole one does not).
set(overrides "")
if(HOLIDAYCAL_HAVE_STATIC_PIE AND HOLIDAYCAL_BUILD_CLI AND HOLIDAYCAL_STATIC_CLI)
    file(READ ${PROJECT_SOURCE_DIR}/cli/holidays.lintian-overrides overrides)
endif()
if(static_sources)
    string(APPEND overrides "# Debian policy documents Static-Built-Using; the lintian of Debian 12 "
        "does not know it yet.\nholidays: unknown-field Static-Built-Using\n")
endif()
if(overrides)
    file(WRITE ${PROJECT_BINARY_DIR}/packaging/holidays/lintian-overrides "${overrides}")
    install(FILES ${PROJECT_BINARY_DIR}/packaging/holidays/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME holidays COMPONENT holidays
        EXCLUDE_FROM_ALL)
endif()

set(CPACK_GENERATOR DEB)
# Each package's description starts with its own summary; CPack would put one summary, the
# project's, before both unless it is left at CPack's default.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGE_NAME holidays)
set(CPACK_PACKAGE_VENDOR "The holiday-calendar developers")
set(CPACK_PACKAGE_CONTACT ${HOLIDAYCAL_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${HOLIDAYCAL_PACKAGE_COMPONENTS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # the programs' dependencies, worked out from them
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_HOLIDAYS_PACKAGE_NAME holidays)
set(CPACK_DEBIAN_HOLIDAYS_PACKAGE_SECTION utils)
# Qt loads its platform plugins at run time, where dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_HOLIDAYS_PACKAGE_DEPENDS qt6-qpa-plugins)
# Qt's own words in its dialogs, in the languages the window speaks.
set(CPACK_DEBIAN_HOLIDAYS_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_COMPONENT_HOLIDAYS_DESCRIPTION [[public holidays of ten countries for any year
Holidays lists the public holidays of Germany, Denmark, Norway, Sweden, the
USA, Greenland, France, Finland, Iceland or the Faroe Islands for any year
from 1 to 9999: by their names in the country's own language, by their
English names, or as long dates with names, as the designed tables give them
or as each country's law gives them that year (Finland, Iceland and the Faroe
Islands by law only).

This package holds the window program, holidays, and the command-line
program, holidaycal, which also exports text, CSV, JSON and iCalendar.]])

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libholidaycal-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${dev_depends}")
set(CPACK_COMPONENT_DEV_DESCRIPTION [[C++ library of public holidays of ten countries
holidaycal is a C++20 library of date arithmetic with an Easter computus,
holiday records and lists, a calendar object and the holiday rules of
Germany, Denmark, Norway, Sweden, the USA, Greenland, France, Finland,
Iceland and the Faroe Islands, from the year 1 to 9999, with exporters to
text, CSV, JSON and iCalendar.

This package holds the static libraries, their headers and the CMake
package: find_package(holidaycal CONFIG REQUIRED COMPONENTS export).]])

if(HOLIDAYCAL_HAVE_PYTHON)
    # The compiled module is built for one Python ABI (its name says cpython-311), so the package
    # holds for that Python 3 alone, as dh_python3 would write it.
    math(EXPR next_minor "${Python_VERSION_MINOR} + 1")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-holidaycal)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
        "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}~), python3 (<< ${Python_VERSION_MAJOR}.${next_minor})")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS python3-numpy)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS python3-pandas)
    set(CPACK_COMPONENT_PYTHON_DESCRIPTION [[Python library of public holidays of ten countries
holidaycal gives Python the holiday-calendar library: the public holidays,
half days, local and bank holidays of Germany, Denmark, Norway, Sweden, the
USA, Greenland, France, Finland, Iceland and the Faroe Islands from the year
1 to 9999 as a read-only mapping
from dates to names, with the interface of python-holidays, and working
days with one's own closures.

Membership and working-day calls also take NumPy arrays and pandas indexes
of dates, computed without a Python loop; NumPy is needed only for those.]])
endif()

include(CPack)
