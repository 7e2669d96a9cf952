# BLAKE3 (the hash in an IoStore chunk's meta) as the target `blake3`: the
# official C implementation, which Debian ships with its Rust crate
# (librust-blake3-dev installs the crate's c/ folder), compiled here for
# each build. The SIMD variants each need their own instruction-set flag;
# the MinGW builds leave out AVX2 and AVX-512, whose 32-byte stack spills
# GCC does not align on Windows.
file(GLOB _blake3_dirs /usr/share/cargo/registry/blake3-*/c)
list(SORT _blake3_dirs)
list(POP_BACK _blake3_dirs _blake3_default)
set(PAKMOLE_BLAKE3_DIR "${_blake3_default}" CACHE PATH "BLAKE3's C sources (the c/ folder of Debian's librust-blake3-dev)")
if(NOT EXISTS "${PAKMOLE_BLAKE3_DIR}/blake3.h")
  message(FATAL_ERROR "BLAKE3's C sources are missing (${PAKMOLE_BLAKE3_DIR}); scripts/setup.sh installs librust-blake3-dev")
endif()
set(_b ${PAKMOLE_BLAKE3_DIR})
add_library(blake3 STATIC ${_b}/blake3.c ${_b}/blake3_dispatch.c ${_b}/blake3_portable.c
            ${_b}/blake3_sse2.c ${_b}/blake3_sse41.c)
set_source_files_properties(${_b}/blake3_sse2.c PROPERTIES COMPILE_OPTIONS -msse2)
set_source_files_properties(${_b}/blake3_sse41.c PROPERTIES COMPILE_OPTIONS -msse4.1)
if(WIN32)
  target_compile_definitions(blake3 PRIVATE BLAKE3_NO_AVX2 BLAKE3_NO_AVX512)
else()
  target_sources(blake3 PRIVATE ${_b}/blake3_avx2.c ${_b}/blake3_avx512.c)
  set_source_files_properties(${_b}/blake3_avx2.c PROPERTIES COMPILE_OPTIONS -mavx2)
  set_source_files_properties(${_b}/blake3_avx512.c PROPERTIES COMPILE_OPTIONS "-mavx512f;-mavx512vl")
endif()
# Third-party code: its warnings are not ours to fix.
target_compile_options(blake3 PRIVATE -w)
set_target_properties(blake3 PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(blake3 SYSTEM INTERFACE ${_b})
