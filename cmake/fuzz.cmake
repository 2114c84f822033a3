# Fuzz targets. Every build makes each of them: by default as a replay executable
# whose test runs its corpus (tests/data/fuzz/<name>: seeds and the crashes found
# earlier), so that the targets never rot; with -DVELMAR_FUZZ=ON in a clang build
# (CXX=clang++) everything is instrumented, the targets link with libFuzzer and
# each test fuzzes for VELMAR_FUZZ_SECONDS from that corpus.
option(VELMAR_FUZZ "Link the fuzz targets with libFuzzer (clang builds only)" OFF)
set(VELMAR_FUZZ_SECONDS 60 CACHE STRING "Seconds each libFuzzer test runs")
if(VELMAR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELMAR_FUZZ needs clang: configure with CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

function(velmar_fuzz_target name source library)
  if(NOT VELMAR_TESTS)
    return()
  endif()
  set(target fuzz_${name})
  set(corpus ${CMAKE_SOURCE_DIR}/tests/data/fuzz/${name})
  if(VELMAR_FUZZ)
    add_executable(${target} ${CMAKE_SOURCE_DIR}/${source})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    set(found ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    file(MAKE_DIRECTORY ${found})
    add_test(NAME ${target}
      COMMAND ${target} -max_total_time=${VELMAR_FUZZ_SECONDS} -max_len=65536 -rss_limit_mb=2048 -timeout=10
              -print_final_stats=1 ${found} ${corpus})
    math(EXPR limit "${VELMAR_FUZZ_SECONDS} + 120")
    set_tests_properties(${target} PROPERTIES TIMEOUT ${limit})
  else()
    add_executable(${target} ${CMAKE_SOURCE_DIR}/${source} ${CMAKE_SOURCE_DIR}/tests/support/FuzzReplay.cc)
    add_test(NAME ${target} COMMAND ${target} ${corpus})
  endif()
  target_link_libraries(${target} PRIVATE ${library})
endfunction()

velmar_fuzz_target(movie tests/platform/movie/fuzz/MovieFuzz.cc velmar_platform)
velmar_fuzz_target(answer tests/game/services/fuzz/AnswerFuzz.cc velmar_game)
