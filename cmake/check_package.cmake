# Checks the desktop package, as the packaging tests run it (tests/packaging.cmake):
#   cmake -DCHECK=links -DTREE=<install tree> -DGAMESDIR=<dir of the program in it>
#         -P check_package.cmake
#   cmake -DCHECK=deb -DTREE=<install tree> -DCPACK=<cpack> -DBUILD_DIR=<build>
#         -DPACKAGE_DIR=<output> -DCHANGELOG=<changelog> -P check_package.cmake
#   cmake -DCHECK=lintian -DPACKAGE_DIR=<output of the deb check> -DWORK=<scratch dir>
#         -DOVERRIDDEN=<ON where AppStream warns of the missing homepage> -P check_package.cmake
#   cmake -DCHECK=icon -DICON=<installed icon> -DTHUMBNAILERS=<entry>|<entry>...
#         -DWORK=<scratch dir> -P check_package.cmake
#   cmake -DCHECK=compose -DPACKAGE_DIR=<...> -DWORK=<...> -DAPP_ID=<id> -P check_package.cmake
#   cmake -DCHECK=hardening -DPACKAGE_DIR=<...> -DWORK=<...> -DPROGRAM=<path in the package>
#         -DBUILT=<the program in the build> -P check_package.cmake
#   cmake -DCHECK=reproducible -DSOURCE_DIR=<sources> -DBUILD_DIR=<build> -DWORK=<...>
#         -DCPACK=<cpack> -DCHANGELOG=<changelog> -DGENERATOR=<generator> -DBUILD_TYPE=<type>
#         -DCXX=<compiler> -DCXX_FLAGS=<flags> -DLINKER_FLAGS=<flags> -DGAMESDIR=<dir>
#         -DJOBS=<n> -P check_package.cmake

# The installed desktop entry names its program and its icon, the metainfo names the
# entry and the program; all must be installed under exactly those names, or the
# launcher shows a blank icon or starts nothing and software centres list nothing.
function(check_links)
  file(GLOB entries ${TREE}/share/applications/*.desktop)
  list(LENGTH entries count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one desktop entry in ${TREE}/share/applications, found: ${entries}")
  endif()
  file(STRINGS ${entries} icon REGEX "^Icon=")
  file(STRINGS ${entries} exec REGEX "^Exec=")
  string(REGEX REPLACE "^Icon=" "" icon "${icon}")
  string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" exec "${exec}")
  set(icon_file ${TREE}/share/icons/hicolor/scalable/apps/${icon}.svg)
  if(NOT EXISTS ${icon_file})
    message(FATAL_ERROR "the entry's icon ${icon} is not installed as ${icon_file}")
  endif()
  execute_process(COMMAND test -x ${TREE}/${GAMESDIR}/${exec} RESULT_VARIABLE not_executable)
  if(not_executable)
    message(FATAL_ERROR "the entry's program ${exec} is not installed in ${TREE}/${GAMESDIR}")
  endif()
  get_filename_component(id ${entries} NAME_WLE)
  set(metainfo ${TREE}/share/metainfo/${id}.metainfo.xml)
  if(NOT icon STREQUAL id OR NOT EXISTS ${metainfo})
    message(FATAL_ERROR "the icon (${icon}) and the metainfo must bear the entry's id ${id}")
  endif()
  file(STRINGS ${metainfo} binary REGEX "<binary>")
  string(REGEX REPLACE ".*<binary>(.*)</binary>.*" "\\1" binary "${binary}")
  if(NOT binary STREQUAL exec)
    message(FATAL_ERROR "the metainfo provides the program '${binary}', the entry starts '${exec}'")
  endif()
endfunction()

# The one .deb that the deb check left in PACKAGE_DIR.
function(find_deb result)
  file(GLOB packages ${PACKAGE_DIR}/*.deb)
  list(LENGTH packages count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${PACKAGE_DIR}, found: ${packages}")
  endif()
  set(${result} ${packages} PARENT_SCOPE)
endfunction()

# Unpacks the one .deb into a fresh directory, as dpkg would lay it out under /.
function(unpack_deb directory)
  find_deb(package)
  file(REMOVE_RECURSE ${directory})
  file(MAKE_DIRECTORY ${directory})
  execute_process(COMMAND dpkg-deb --extract ${package} ${directory} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# The time the package's files bear: SOURCE_DATE_EPOCH where it is set, as CPack takes
# it, otherwise the changelog's latest entry, as the package's CPack settings default it.
function(package_epoch result)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(${result} $ENV{SOURCE_DATE_EPOCH} PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND dpkg-parsechangelog -l ${CHANGELOG} -S Timestamp
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${result} ${epoch} PARENT_SCOPE)
endfunction()

# The package must bring the program with its desktop files to /usr, pull in what the
# program needs at run time but does not link (the X11 platform plugin and the font),
# recommend the Wayland plugin, and carry the version of its changelog's latest entry.
function(check_deb)
  file(REMOVE_RECURSE ${PACKAGE_DIR})
  execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${PACKAGE_DIR}
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "cpack made no .deb:\n${output}")
  endif()
  find_deb(package)
  execute_process(COMMAND dpkg-deb --field ${package} Package Version Depends Recommends
    OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND dpkg-deb --contents ${package}
    OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "${package}\n${fields}")
  foreach(dependency IN ITEMS libqt6widgets6 libqt6gui6 libqt6core6 libstdc\\+\\+6 qt6-qpa-plugins)
    if(NOT fields MATCHES "Depends:[^\n]*${dependency}")
      message(FATAL_ERROR "the package does not depend on ${dependency}:\n${fields}")
    endif()
  endforeach()
  # Liberation 2 under the name each release gives it: fonts-liberation from Debian 13
  # on, fonts-liberation2 before (a transitional package from then on).
  set(font "fonts-liberation \\(>= 1:2\\) \\| fonts-liberation2")
  if(NOT fields MATCHES "Depends: ([^\n]*, )?${font}(,|\n)")
    message(FATAL_ERROR "the package does not depend on Liberation 2 as "
      "'fonts-liberation (>= 1:2) | fonts-liberation2':\n${fields}")
  endif()
  if(NOT fields MATCHES "Recommends:[^\n]*qt6-wayland")
    message(FATAL_ERROR "the package does not recommend qt6-wayland:\n${fields}")
  endif()
  execute_process(COMMAND dpkg-parsechangelog -l ${CHANGELOG} -S Version
    OUTPUT_VARIABLE logged OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT fields MATCHES "Version: ${logged}\n")
    message(FATAL_ERROR "the changelog's latest entry is for ${logged}, the package is:\n${fields}")
  endif()
  # One contact, set in one place, in the three that name it: the package's Maintainer,
  # its copyright file and its changelog's latest entry.
  execute_process(COMMAND dpkg-deb --field ${package} Maintainer
    OUTPUT_VARIABLE maintainer OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND dpkg-parsechangelog -l ${CHANGELOG} -S Maintainer
    OUTPUT_VARIABLE signed OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB copyright ${TREE}/share/doc/*/copyright)
  file(STRINGS "${copyright}" upstream REGEX "^Upstream-Contact: ")
  string(REGEX REPLACE "^Upstream-Contact: " "" upstream "${upstream}")
  if(NOT maintainer STREQUAL signed OR NOT maintainer STREQUAL upstream)
    message(FATAL_ERROR "the package's contacts differ: Maintainer '${maintainer}', "
      "the changelog's '${signed}', the copyright file's '${upstream}'")
  endif()
  file(GLOB_RECURSE installed RELATIVE ${TREE} ${TREE}/*)
  foreach(file IN LISTS installed)
    string(REPLACE "+" "\\+" pattern "${file}")
    if(NOT contents MATCHES " \\./usr/${pattern}\n")
      message(FATAL_ERROR "the package lacks /usr/${file}:\n${contents}")
    endif()
  endforeach()
  # Every file bears the one time, so that the same build packs the same bytes.
  package_epoch(epoch)
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  string(TIMESTAMP stamp "%Y-%m-%d %H:%M:%S" UTC)
  execute_process(COMMAND dpkg-deb --fsys-tarfile ${package}
    COMMAND tar --list --verbose --full-time --utc
    OUTPUT_VARIABLE times COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]*\n" entries "${times}")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES " ${stamp} ")
      message(FATAL_ERROR "a file of the package is not dated ${stamp} (${epoch}):\n${entry}")
    endif()
  endforeach()
endfunction()

# Debian's own judgement of the package: no error and no warning. Informational tags
# are shown but pass. Where AppStream warns of the homepage the package lacks
# (OVERRIDDEN), the package overrides lintian's failed validation of its metainfo, in
# that one line, and the validation fails for nothing else; otherwise it overrides
# nothing. Lintian lets nothing else pass.
function(check_lintian)
  find_deb(package)
  execute_process(COMMAND lintian --fail-on error,warning --display-info --show-overrides ${package}
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message(STATUS "lintian ${package}:\n${output}")
  if(failed)
    message(FATAL_ERROR "lintian finds errors or warnings in the package (exit status ${failed})")
  endif()

  unpack_deb(${WORK}/root)
  set(validation_failed "appstream-metadata-validation-failed")
  set(overrides_file ${WORK}/root/usr/share/lintian/overrides/nim-game)
  if(OVERRIDDEN)
    set(expected "nim-game: ${validation_failed} Problems reported by \"appstreamcli validate-tree\".")
    file(STRINGS ${overrides_file} overrides REGEX "^[^#]")
    if(NOT overrides STREQUAL expected)
      message(FATAL_ERROR "the package's lintian overrides must be the one line\n  ${expected}\n"
        "they are:\n  ${overrides}")
    endif()
    execute_process(COMMAND appstreamcli validate-tree --no-net --override=url-homepage-missing=info
        ${WORK}/root
      RESULT_VARIABLE failed OUTPUT_VARIABLE validation ERROR_VARIABLE validation)
    if(failed)
      message(FATAL_ERROR "the metainfo lintian lets pass fails for more than its missing "
        "homepage:\n${validation}")
    endif()
  elseif(EXISTS ${overrides_file})
    message(FATAL_ERROR "the package overrides lintian tags where AppStream does not warn of "
      "the missing homepage: ${overrides_file}")
  endif()
  string(REGEX MATCHALL "\nO: [^\n]*" used "\n${output}")
  foreach(line IN LISTS used)
    if(NOT line MATCHES "O: nim-game: ${validation_failed} ")
      message(FATAL_ERROR "lintian lets pass more than the missing homepage:${line}")
    endif()
  endforeach()
endfunction()

# The icon as the desktops' own loaders read it: each thumbnailer that the system
# runs on an SVG (file managers' thumbnails; gdk-pixbuf's or glycin's, which tell an
# SVG by its first bytes), run as its entry says, and librsvg. Each makes a 128-pixel
# image whose drawing keeps a margin round it, neither crowding the edges nor lost in
# the middle.
function(check_icon)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  string(REPLACE "|" ";" entries "${THUMBNAILERS}")
  set(images "")
  foreach(entry IN LISTS entries)
    get_filename_component(name ${entry} NAME_WE)
    file(STRINGS ${entry} exec REGEX "^Exec=")
    string(REGEX REPLACE "^Exec=" "" exec "${exec}")
    # The entry's fields: %s the size, %u the file's URI, %i its path, %o the output.
    string(REPLACE "%s" "128" exec "${exec}")
    string(REPLACE "%u" "file://${ICON}" exec "${exec}")
    string(REPLACE "%i" "${ICON}" exec "${exec}")
    string(REPLACE "%o" "${WORK}/${name}.png" exec "${exec}")
    separate_arguments(command UNIX_COMMAND "${exec}")
    execute_process(COMMAND ${command} RESULT_VARIABLE failed OUTPUT_VARIABLE output
      ERROR_VARIABLE output)
    if(failed OR NOT EXISTS ${WORK}/${name}.png)
      message(FATAL_ERROR "the thumbnailer of ${entry} cannot read the icon ${ICON}:\n${output}")
    endif()
    list(APPEND images ${name}.png)
  endforeach()
  execute_process(COMMAND rsvg-convert --output ${WORK}/rsvg.png ${ICON}
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "librsvg cannot read the icon ${ICON}:\n${output}")
  endif()
  foreach(image IN LISTS images ITEMS rsvg.png)
    execute_process(COMMAND convert ${WORK}/${image} -format "%w %h %@" info:
      OUTPUT_VARIABLE geometry COMMAND_ERROR_IS_FATAL ANY)
    if(NOT geometry MATCHES "^128 128 ([0-9]+)x([0-9]+)\\+([0-9]+)\\+([0-9]+)$")
      message(FATAL_ERROR "${image} of the icon is not 128 x 128 pixels: ${geometry}")
    endif()
    math(EXPR right "${CMAKE_MATCH_3} + ${CMAKE_MATCH_1}")
    math(EXPR bottom "${CMAKE_MATCH_4} + ${CMAKE_MATCH_2}")
    if(CMAKE_MATCH_3 LESS 12 OR CMAKE_MATCH_4 LESS 12 OR right GREATER 116 OR bottom GREATER 116
        OR CMAKE_MATCH_1 LESS 80 OR CMAKE_MATCH_2 LESS 80)
      message(FATAL_ERROR "the icon's drawing (${geometry} in ${image}) must lie within "
        "pixels 12..116 of 128 and span at least 80 of them")
    endif()
  endforeach()
endfunction()

# What a software centre gets from the package: the distribution's catalog, composed
# from the unpacked .deb as the archive composes it, must hold the component with
# its icon cached at 64 and 128 pixels, and what the store's quality rules ask of
# the metainfo: a short summary, every release described, brand colours for light
# and dark, the input and the screen it needs, and a developer with an id.
function(check_compose)
  unpack_deb(${WORK}/root)
  set(out ${WORK}/out)
  file(REMOVE_RECURSE ${out})
  execute_process(COMMAND appstreamcli compose --origin=nim-game --result-root=${out}
      --data-dir=${out}/data --icons-dir=${out}/icons --hints-dir=${out}/hints ${WORK}/root
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    file(GLOB_RECURSE hints ${out}/hints/*)
    message(FATAL_ERROR "appstreamcli compose fails on the package:\n${output}\nhints: ${hints}")
  endif()
  execute_process(COMMAND gzip -dc ${out}/data/nim-game.xml.gz
    OUTPUT_VARIABLE catalog COMMAND_ERROR_IS_FATAL ANY)
  if(NOT catalog MATCHES "<id>${APP_ID}</id>")
    message(FATAL_ERROR "the composed catalog lacks ${APP_ID}:\n${catalog}")
  endif()
  # Cached as PNG up to AppStream 1.1, as JPEG XL from AppStream 1.2 on.
  foreach(size IN ITEMS 64 128)
    set(cached "<icon type=\"cached\" width=\"${size}\" height=\"${size}\">(${APP_ID}\\.(png|jxl))</icon>")
    set(file "")
    if(catalog MATCHES "${cached}")
      set(file ${out}/icons/${size}x${size}/${CMAKE_MATCH_1})
    endif()
    if(NOT file OR NOT EXISTS ${file})
      message(FATAL_ERROR "the catalog has no cached ${size} x ${size} icon:\n${catalog}")
    endif()
  endforeach()

  string(REGEX MATCH "<summary>([^<]*)</summary>" summary "${catalog}")
  string(LENGTH "${CMAKE_MATCH_1}" length)
  string(REGEX MATCHALL "<release [^>]*>" releases "${catalog}")
  string(REGEX MATCHALL "<release [^>]*>[ \n]*<description>" described "${catalog}")
  file(READ ${WORK}/root/usr/share/metainfo/${APP_ID}.metainfo.xml metainfo)
  set(missing "")
  if(length GREATER 35)
    list(APPEND missing "a summary of at most 35 characters (it has ${length})")
  endif()
  list(LENGTH releases release_count)
  list(LENGTH described described_count)
  if(release_count EQUAL 0 OR NOT release_count EQUAL described_count)
    list(APPEND missing "a description of every release")
  endif()
  foreach(scheme IN ITEMS light dark)
    set(colour "<color type=\"primary\" scheme_preference=\"${scheme}\">#[0-9a-fA-F]+</color>")
    if(NOT catalog MATCHES "${colour}")
      list(APPEND missing "a primary brand colour for the ${scheme} scheme")
    endif()
  endforeach()
  if(NOT catalog MATCHES "<(requires|recommends)>[^/]*<control>pointing</control>")
    list(APPEND missing "the pointing device it is played with")
  endif()
  if(NOT catalog MATCHES "<requires>[^/]*<display_length[^>]*>[0-9]+</display_length>")
    list(APPEND missing "the screen size its fixed window requires")
  endif()
  if(NOT metainfo MATCHES "<developer id=\"[a-z0-9.]+\">[ \n]*<name>[^<]+</name>")
    list(APPEND missing "a developer with an id and a name")
  endif()
  if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "the metainfo lacks:\n  ${missing}\ncatalog:\n${catalog}")
  endif()
endfunction()

# The shipped program, hardened as distributions build theirs. Control-flow protection
# and fortified calls are reported but not required: Debian 12's C start files carry
# no CET marking, so no program linked there shows it, and this program makes no C
# library call whose bounds the compiler knows. Nor does it have a frame large enough
# for stack-clash probes to show. So where GCC recorded its switches in the built
# program's debug information, every unit of it must have been compiled with them.
function(check_hardening)
  unpack_deb(${WORK}/root)
  execute_process(COMMAND hardening-check ${WORK}/root/${PROGRAM}
    OUTPUT_VARIABLE report ERROR_VARIABLE report)
  message(STATUS "${report}")
  foreach(property IN ITEMS "Position Independent Executable" "Stack protected"
      "Read-only relocations" "Immediate binding" "Stack clash protection")
    if(NOT report MATCHES " ${property}: ")
      message(FATAL_ERROR "hardening-check does not report '${property}'")
    elseif(report MATCHES " ${property}: no")
      message(FATAL_ERROR "the program lacks '${property}'")
    endif()
  endforeach()

  execute_process(COMMAND readelf --debug-dump=info --dwarf-depth=1 ${BUILT}
    OUTPUT_VARIABLE units ERROR_QUIET)
  # The project's own units are C++20; a sanitizer's runtime linked in is not ours.
  string(REGEX MATCHALL "DW_AT_producer[^\n]*: GNU C[^\n]* -std=(c|gnu)\\+\\+20[^\n]*"
    producers "${units}")
  if(NOT producers)
    message(STATUS "no switches recorded by GCC in ${BUILT}: compiler flags not checked")
    return()
  endif()
  foreach(producer IN LISTS producers)
    set(flags -fstack-protector-strong -fstack-clash-protection)
    if(producer MATCHES " -march=x86-64")
      list(APPEND flags -fcf-protection)
    endif()
    foreach(flag IN LISTS flags)
      if(NOT producer MATCHES " ${flag}")
        message(FATAL_ERROR "a unit of ${BUILT} was compiled without ${flag}:\n${producer}")
      endif()
    endforeach()
  endforeach()
endfunction()

# The nearest directory that holds both paths.
function(common_directory result first second)
  set(common ${first})
  string(FIND "${second}/" "${common}/" at)
  while(NOT at EQUAL 0 AND NOT common STREQUAL "/")
    get_filename_component(common ${common} DIRECTORY)
    string(FIND "${second}/" "${common}/" at)
  endwhile()
  set(${result} ${common} PARENT_SCOPE)
endfunction()

# A second build of the same sources, copied to another directory and built as the
# first (tests and benchmarks aside, which the package does not hold), packs the
# same bytes with the same SOURCE_DATE_EPOCH, the time of the last commit. The copy
# keeps the sources' and the build's places relative to each other.
function(check_reproducible)
  execute_process(COMMAND git -C ${SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE epoch RESULT_VARIABLE no_git OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(no_git OR NOT epoch)
    package_epoch(epoch)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})

  common_directory(common ${SOURCE_DIR} ${BUILD_DIR})
  file(RELATIVE_PATH source_part ${common} ${SOURCE_DIR})
  file(RELATIVE_PATH build_part ${common} ${BUILD_DIR})
  file(REMOVE_RECURSE ${WORK})
  set(copy ${WORK}/elsewhere/${source_part})
  set(copy_build ${WORK}/elsewhere/${build_part})
  file(MAKE_DIRECTORY ${copy})
  file(COPY ${SOURCE_DIR}/CMakeLists.txt ${SOURCE_DIR}/LICENSE ${SOURCE_DIR}/cmake
    ${SOURCE_DIR}/data ${SOURCE_DIR}/src DESTINATION ${copy})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${copy} -B ${copy_build} -G ${GENERATOR}
      -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
      "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}" -DNIM_INSTALL_GAMESDIR=${GAMESDIR}
      -DNIM_BUILD_TESTS=OFF -DNIM_BUILD_BENCHMARKS=OFF
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT failed)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${copy_build} --parallel ${JOBS}
      RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  endif()
  if(failed)
    message(FATAL_ERROR "the copy in ${copy} does not build:\n${output}")
  endif()

  foreach(build IN ITEMS first second)
    if(build STREQUAL "first")
      set(config ${BUILD_DIR}/CPackConfig.cmake)
    else()
      set(config ${copy_build}/CPackConfig.cmake)
    endif()
    execute_process(COMMAND ${CPACK} --config ${config} -B ${WORK}/${build}
      RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    file(GLOB package_${build} ${WORK}/${build}/*.deb)
    if(failed OR NOT package_${build})
      message(FATAL_ERROR "cpack made no .deb of the ${build} build:\n${output}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${package_first} ${package_second}
    RESULT_VARIABLE differ)
  if(NOT differ)
    message(STATUS "the same .deb from ${BUILD_DIR} and ${copy_build}")
    return()
  endif()
  set(differences "")
  foreach(build IN ITEMS first second)
    execute_process(COMMAND dpkg-deb --raw-extract ${package_${build}} ${WORK}/${build}/tree
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  file(GLOB_RECURSE files RELATIVE ${WORK}/first/tree ${WORK}/first/tree/*)
  foreach(file IN LISTS files)
    file(SHA256 ${WORK}/first/tree/${file} first_hash)
    if(EXISTS ${WORK}/second/tree/${file})
      file(SHA256 ${WORK}/second/tree/${file} second_hash)
    endif()
    if(NOT first_hash STREQUAL second_hash)
      list(APPEND differences ${file})
    endif()
  endforeach()
  message(FATAL_ERROR "the builds in ${BUILD_DIR} and ${copy_build} pack different .deb files "
    "(SOURCE_DATE_EPOCH=${epoch}); files that differ: ${differences} "
    "(none: the packages' own file times or order)")
endfunction()

if(CHECK STREQUAL "links")
  check_links()
elseif(CHECK STREQUAL "deb")
  check_deb()
elseif(CHECK STREQUAL "lintian")
  check_lintian()
elseif(CHECK STREQUAL "icon")
  check_icon()
elseif(CHECK STREQUAL "compose")
  check_compose()
elseif(CHECK STREQUAL "hardening")
  check_hardening()
elseif(CHECK STREQUAL "reproducible")
  check_reproducible()
else()
  message(FATAL_ERROR "unknown CHECK '${CHECK}'")
endif()
