# Packaging and pages: the .deb and its metadata, the hardening, the commands of
# the README and of docs/, the dependency lists.

README = "README.md"
BENCHMARKS_DOC = "docs/benchmarks.md"
PACKAGING_DOC = "docs/packaging.md"
BENCH_RUN = "bench/run"
ICON = "data/io.github.nimgame.NimGame.svg"
HARDENING = "cmake/hardening.cmake"
REPRODUCIBLE = "cmake/reproducible.cmake"
PACKAGING_CMAKE = "cmake/packaging.cmake"
METAINFO_IN = "data/io.github.nimgame.NimGame.metainfo.xml.in"
INSTALL_DEPS = "scripts/install-deps"
CHANGELOG_IN = "data/changelog.in"
TESTING_DOC = "docs/testing.md"

FAULTS += [
    F("readme-play-path", README,
      "--target nim-game && build/src/nim-game\n",
      "--target nim-game && build/nim-game\n",
      "a new user's Play command fails: build/nim-game: No such file or directory",
      caught_by="readme_commands"),
    F("readme-bench-path", BENCHMARKS_DOC,
      "build/bench/nim_bench      #",
      "build/nim_bench      #",
      "the benchmarks page sends a user to a benchmark program that is not there",
      caught_by="readme_commands"),
    F("packaging-doc-deb-path", PACKAGING_DOC,
      'sudo apt-get install "./build/package/nim-game_1.0.0_',
      'sudo apt-get install "./build/nim-game_1.0.0_',
      "the packaging page installs a .deb from where cpack does not put it",
      caught_by="readme_commands"),
    F("bench-run-game-path", BENCH_RUN,
      "game=$build/src/nim-game\n",
      "game=$build/nim-game\n",
      "bench/run looks for the program where the build no longer puts it: "
      "\"not found after the build\"",
      caught_by="readme_commands"),
    # --- The desktop package ----------------------------------------------------
    F("package-icon-not-sniffed", ICON,
      '<?xml version="1.0" encoding="UTF-8"?>\n<svg ',
      '<?xml version="1.0" encoding="UTF-8"?>\n<!-- ' + "a long note " * 21 + '-->\n<svg ',
      "the icon's root element opens past byte 256: GTK's launchers and docks show no "
      "icon, and the software centres' catalog is empty",
      caught_by="packaging.icon"),
    F("package-icon-no-margin", ICON,
      '<rect x="18" y="18" width="92" height="92"',
      '<rect x="6" y="6" width="116" height="116"',
      "the icon's board reaches the edges of its canvas, larger than every icon beside it",
      caught_by="packaging.icon"),
    F("package-no-stack-protector", HARDENING,
      "set(NIM_HARDENING_FLAGS -fstack-protector-strong -fstack-clash-protection)",
      "set(NIM_HARDENING_FLAGS -fstack-clash-protection)",
      "the program has no stack canaries: an overflow of a buffer on the stack goes unseen",
      caught_by="packaging.hardening"),
    F("package-no-stack-clash-protection", HARDENING,
      "set(NIM_HARDENING_FLAGS -fstack-protector-strong -fstack-clash-protection)",
      "set(NIM_HARDENING_FLAGS -fstack-protector-strong)",
      "a large stack allocation can jump over the guard page into another mapping",
      caught_by="packaging.hardening"),
    F("package-no-control-flow-protection", HARDENING,
      "  list(APPEND NIM_HARDENING_FLAGS -fcf-protection)\n",
      "",
      "the program has no branch targets marked: on a CET processor, a hijacked jump "
      "or return is not stopped",
      caught_by="packaging.hardening"),
    F("package-lazy-binding", HARDENING,
      '"LINKER:-z,relro,-z,now"',
      '"LINKER:-z,relro"',
      "the program binds its symbols lazily: its global offset table stays writable",
      caught_by="packaging.hardening"),
    F("package-build-path-in-program", REPRODUCIBLE,
      "if(NIM_CXX_HAS_FILE_PREFIX_MAP)",
      "if(FALSE)",
      "the build's directory is written into the program: the same commit built "
      "elsewhere gives another .deb",
      caught_by="packaging.reproducible"),
    F("package-file-times", PACKAGING_CMAKE,
      '  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")\n',
      "",
      "without SOURCE_DATE_EPOCH the package's files bear the times of the build: two "
      "cpack runs give two different .deb files",
      caught_by="packaging.deb"),
    F("package-summary-too-long", METAINFO_IN,
      "<summary>Play Nim against the computer</summary>",
      "<summary>Play a Nim puzzle against the computer</summary>",
      "the software centres' summary is longer than their quality rules allow",
      caught_by="packaging.appstream_compose"),
    F("package-release-undescribed", METAINFO_IN,
      '    <release version="@PROJECT_VERSION@" date="2026-12-21" type="stable">\n'
      "      <description>\n",
      '    <release version="@PROJECT_VERSION@" date="2026-12-21" type="stable"/>\n'
      '    <release version="0.9.0" date="2026-12-20" type="development">\n'
      "      <description>\n",
      "the latest release has no notes in the software centre",
      caught_by="packaging.appstream_compose"),
    F("package-no-dark-brand", METAINFO_IN,
      '    <color type="primary" scheme_preference="dark">#26336b</color>\n',
      "",
      "in a dark scheme the software centre draws the game's banner in its light colour",
      caught_by="packaging.appstream_compose"),
    F("package-developer-name-only", METAINFO_IN,
      '  <developer id="io.github.nimgame">\n    <name>The nim game developers</name>\n'
      "  </developer>",
      "  <developer_name>The nim game developers</developer_name>",
      "the developer has no id: software centres cannot group the developer's apps",
      caught_by="packaging.appstream_compose"),
    F("package-font-by-transitional-name", PACKAGING_CMAKE,
      '"qt6-qpa-plugins, fonts-liberation (>= 1:2) | fonts-liberation2"',
      '"qt6-qpa-plugins, fonts-liberation2"',
      "the package pulls its font in by a name that Debian 13 keeps only as a "
      "transitional package",
      caught_by="packaging.deb"),
    F("package-homepage-override-everywhere", PACKAGING_CMAKE,
      "if(NIM_APPSTREAM_VERSION VERSION_GREATER_EQUAL 1.0)",
      "if(NIM_APPSTREAM_VERSION VERSION_GREATER_EQUAL 0.1)",
      "on Debian 12 the package overrides a lintian tag that its lintian does not know, "
      "an error there, and the metainfo's validation is asked to demote a tag its "
      "AppStream refuses",
      caught_by="packaging.metainfo_tree"),
    F("deps-transitional-pkg-config", INSTALL_DEPS,
      "  g++ cmake ninja-build pkgconf\n",
      "  g++ cmake ninja-build pkg-config\n",
      "install-deps asks for pkg-config, a transitional package on Debian 12 and 13",
      caught_by="packaging.install_deps"),
    F("play-brings-x-server", INSTALL_DEPS,
      "  qt6-wayland\n  # the letters' font",
      "  qt6-wayland xvfb\n  # the letters' font",
      "the Play command installs a virtual X server, a tool of the test suite",
      caught_by="readme_commands"),
    F("play-installs-test-bench", README,
      "scripts/install-deps --play && cmake --preset default && cmake --build",
      "scripts/install-deps && cmake --preset default && cmake --build",
      "the Play command installs the whole test bench: compositors, X servers, lintian",
      caught_by="readme_commands"),
    F("contact-changelog-invented", CHANGELOG_IN,
      " -- @NIM_PACKAGE_CONTACT@  ",
      " -- The nim game developers <nim-game@nimgame.org>  ",
      "the package's changelog names an address in a domain the project does not own, "
      "another than its Maintainer",
      caught_by="packaging.deb"),
    F("packaging-doc-install-without-sudo", PACKAGING_DOC,
      "sudo cmake --install build --prefix /usr/local",
      "cmake --install build --prefix /usr/local",
      "a user following the packaging page gets \"Permission denied\" on /usr/local",
      caught_by="readme_commands"),
    F("packaging-doc-uninstall-wrong-manifest", PACKAGING_DOC,
      "sudo xargs rm < build/install_manifest.txt",
      "sudo xargs rm < build/install_manifest",
      "the packaging page's uninstall reads a list that is not there",
      caught_by="readme_commands"),
    F("packaging-cpack-overwrites-manifest", PACKAGING_CMAKE,
      'set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")',
      'set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")',
      "cpack rewrites the local install's list of files with the package's: the "
      "packaging page's uninstall then removes /usr/games/nim-game and the rest of the "
      "installed package, and leaves /usr/local",
      caught_by="readme_commands"),
    F("packaging-doc-purge-wrong-package", PACKAGING_DOC,
      "sudo apt-get purge nim-game ",
      "sudo apt-get purge nim_game ",
      "the packaging page's purge names no installed package",
      caught_by="readme_commands"),
    F("testing-doc-family-missing", TESTING_DOC,
      "| `screen_depths` |",
      "| the depth test |",
      "the testing page does not name the screen-depth test that ctest runs",
      caught_by="testing_page"),
]
