# Sourced by the build scripts. cmake_generator FOLDER prints the CMake generator option
# for a build folder: a new folder gets Ninja, which compiles a target's own sources
# while the libraries it links are still being built (Make waits for them); a folder
# configured before keeps the generator it has.
cmake_generator() {
  if [ ! -f "$1/CMakeCache.txt" ] && command -v ninja > /dev/null; then
    echo "-GNinja"
  fi
}
