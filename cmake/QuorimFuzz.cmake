# Fuzz targets (tests/fuzz). With QUORIM_FUZZ they are libFuzzer programs and
# the logic is built with coverage, AddressSanitizer and UndefinedBehaviorSanitizer;
# this needs clang and a build folder of its own (scripts/fuzz.sh uses build-fuzz).
# Without it every target replays its seed corpus as an ordinary test.
option(QUORIM_FUZZ "Build the libFuzzer targets (clang, separate build folder)" OFF)
if(QUORIM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUORIM_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  if(QUORIM_SCREENS)
    message(FATAL_ERROR "QUORIM_FUZZ builds the logic only: add -DQUORIM_SCREENS=OFF")
  endif()
  target_compile_options(quorim_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(quorim_options INTERFACE -fsanitize=address,undefined)
  add_custom_target(quorim_fuzzers)
endif()
