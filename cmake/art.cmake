# Movie parser fuzzing (libFuzzer). The parser is compiled again with clang and
# coverage instrumentation; the test runs the fuzzer for a short, fixed time.
find_program(VELMAR_CLANGXX NAMES clang++-14 clang++)
set(VELMAR_FUZZ_SECONDS 15 CACHE STRING "Seconds the movie fuzz test runs")
if(VELMAR_CLANGXX AND VELMAR_TESTS)
  set(_probe_dir ${CMAKE_BINARY_DIR}/fuzz-probe)
  file(MAKE_DIRECTORY ${_probe_dir})
  file(WRITE ${_probe_dir}/probe.cc
    "#include <cstdint>\n#include <cstddef>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${VELMAR_CLANGXX} -fsanitize=fuzzer probe.cc -o probe
    WORKING_DIRECTORY ${_probe_dir} RESULT_VARIABLE _probe_rc OUTPUT_QUIET ERROR_QUIET)
  if(_probe_rc EQUAL 0)
    set(VELMAR_FUZZ_ENABLED ON)
  else()
    message(STATUS "clang cannot build libFuzzer targets: movie fuzzing runs as a GoogleTest only")
  endif()
endif()

if(VELMAR_FUZZ_ENABLED)
  execute_process(COMMAND pkg-config --cflags --libs spdlog OUTPUT_VARIABLE _spdlog_flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(_spdlog_flags UNIX_COMMAND "${_spdlog_flags}")
  set(_fuzz_src ${CMAKE_SOURCE_DIR}/tests/platform/movie/fuzz/MovieFuzz.cc ${CMAKE_SOURCE_DIR}/src/platform/movie/MovieFile.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/io/Json.cpp)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/movie_fuzz
    COMMAND ${VELMAR_CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${CMAKE_SOURCE_DIR}/src ${_fuzz_src} ${_spdlog_flags} -o ${CMAKE_BINARY_DIR}/movie_fuzz
    DEPENDS ${_fuzz_src} ${CMAKE_SOURCE_DIR}/src/platform/movie/MovieFile.h ${CMAKE_SOURCE_DIR}/src/platform/movie/MovieData.h
    COMMENT "Building the movie parser fuzzer" VERBATIM)
  add_custom_target(velmar_movie_fuzz ALL DEPENDS ${CMAKE_BINARY_DIR}/movie_fuzz)
  set(_corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/movie)
  file(MAKE_DIRECTORY ${_corpus})
  add_test(NAME movie_fuzz
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
            ${CMAKE_BINARY_DIR}/movie_fuzz -max_total_time=${VELMAR_FUZZ_SECONDS} -max_len=65536 -rss_limit_mb=1024
            -timeout=10 -print_final_stats=1 ${_corpus}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(movie_fuzz PROPERTIES TIMEOUT 120)
endif()
