# The same sources give the same program wherever they are built: the build's own
# directories stay out of what the compiler writes (file names in the debug
# information, which the build id is computed over, and in assertions), as
# distributions build their reproducible packages. The build directory last: it
# usually lies inside the sources, and the last map that matches is the one taken.
include(CheckCXXCompilerFlag)

check_cxx_compiler_flag(-ffile-prefix-map=a=b NIM_CXX_HAS_FILE_PREFIX_MAP)
if(NIM_CXX_HAS_FILE_PREFIX_MAP)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
