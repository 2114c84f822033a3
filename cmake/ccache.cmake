# Compiler cache: used when the machine has one (rebuilds of several checkouts share it).
find_program(VELMAR_CCACHE ccache)
if(VELMAR_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${VELMAR_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VELMAR_CCACHE})
endif()
