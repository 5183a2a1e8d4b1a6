# Instrumented builds, each in a build folder of its own (the normal build is unchanged):
#   T4A_SANITIZE  every target with AddressSanitizer and UndefinedBehaviorSanitizer;
#   T4A_FUZZ      the libFuzzer targets in fuzz/ as well (clang only; implies T4A_SANITIZE,
#                 so one clang build serves the fuzzers and the sanitized test suite).
option(T4A_SANITIZE "Instrument every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(T4A_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)

if(T4A_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "T4A_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()

if(T4A_SANITIZE OR T4A_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(T4A_FUZZ)
  # Coverage for the fuzzers in every library; only fuzz/ links libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
