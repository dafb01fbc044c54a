# The hardening that distributions build their packages with, on every target of the
# project whatever the build type, so that the program a user builds is as hard to
# exploit as the one a distribution ships: a position-independent executable, stack
# canaries, stack-clash probes, control-flow protection, fortified C library calls,
# and relocations bound at start and then made read-only. Each flag only where the
# compiler takes it; MSVC's own defaults (/GS, ASLR, DEP) are kept as they are.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(MSVC)
  return()
endif()

set(NIM_HARDENING_FLAGS -fstack-protector-strong -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
  list(APPEND NIM_HARDENING_FLAGS -fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  list(APPEND NIM_HARDENING_FLAGS -mbranch-protection=standard)
endif()
foreach(flag IN LISTS NIM_HARDENING_FLAGS)
  string(MAKE_C_IDENTIFIER "NIM_CXX_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    add_compile_options(${flag})
  endif()
endforeach()

# The fortified calls need optimisation (the C library warns without it), so only the
# optimised build types get them. Not where the compiler or the flags given already
# choose a level of their own: redefining it warns, and would lower a level 3.
set(CMAKE_REQUIRED_FLAGS "-O2 -D_FORTIFY_SOURCE=2 -Werror")
check_cxx_source_compiles([=[
  #include <cstring>
  int main(int argc, char **) {
    char buffer[8];
    std::memset(buffer, argc, sizeof buffer);
    return buffer[argc % 8];
  }]=] NIM_CXX_HAS_FORTIFY_SOURCE_2)
unset(CMAKE_REQUIRED_FLAGS)
if(NIM_CXX_HAS_FORTIFY_SOURCE_2)
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_link_options("LINKER:-z,relro,-z,now")
endif()
