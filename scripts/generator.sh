# Sourced by the build scripts. cmake_generator FOLDER prints the CMake generator option
# for a build folder: a new folder gets Ninja, which compiles a target's own sources
# while the libraries it links are still being built (Make waits for them); a folder
# configured before keeps the generator it has.
cmake_generator() {
  if [ ! -f "$1/CMakeCache.txt" ] && command -v ninja > /dev/null; then
    echo "-GNinja"
  fi
}

# cmake_compilers FOLDER prints the compiler options for a new native build folder: clang,
# which builds this project with JUCE in half the time GCC 12 takes on these machines
# (226 s against about 480 s for every target, two cores) and gives as fast a program (the
# load benchmarks agree within 2%). CC and CXX, when set, are taken instead; a folder
# configured before keeps its compilers (changing them would empty its cache).
cmake_compilers() {
  if [ ! -f "$1/CMakeCache.txt" ]; then
    echo "-DCMAKE_C_COMPILER=${CC:-clang} -DCMAKE_CXX_COMPILER=${CXX:-clang++}"
  fi
}
