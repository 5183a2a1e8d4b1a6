# Sourced by the build scripts: JUCE's modules, compiled once per machine.
#
# JUCE comes from Debian's package and takes a third of a build's compile time (its GUI
# module alone about a minute), the same objects in every clean build folder. A build
# folder that compiled its two JUCE libraries leaves them in a machine-wide cache
# (/opt/t4a-rivo/juce, T4A_JUCE_CACHE names another); a later folder that would compile
# exactly the same links those instead (T4A_JUCE_FROM, cmake/JuceLibrary.cmake).
#
# "Exactly the same" is what the compiler would see: an entry's name is the hash of the
# libraries' build commands as Ninja would run them (compiler, every flag, definition and
# include folder) and of the compilers' versions, and the entry lists every file those
# objects were compiled from (JUCE's sources and headers, the system's and the
# cross-built libraries' headers, as the compiler reported them) with its hash. An entry
# is taken only while each of those files is unchanged; anything else compiles JUCE again.
#
#   configure_with_cached_juce FOLDER [cmake options…]   configure; link a cached JUCE when one fits
#   store_juce_in_cache FOLDER                           after a build: keep its JUCE for the next folder
#   juce_archives_folder FOLDER                          the folder that holds FOLDER's JUCE archives

juce_cache_root() {
  echo "${T4A_JUCE_CACHE:-/opt/t4a-rivo/juce}"
}

juce_cache_sudo() {
  local cache
  cache="$(juce_cache_root)"
  mkdir -p "$cache" 2> /dev/null && [ -w "$cache" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then echo "sudo"; fi
}

# The cache key of FOLDER's JUCE libraries, or nothing when the folder is not a Ninja build
# or a compiler of those commands does not answer.
juce_cache_key() {
  local folder="$1" commands compiler versions=""
  [ -f "$folder/build.ninja" ] || return 0
  # Not for a native GCC build: there GCC links with --as-needed, and CMake puts the system
  # libraries the JUCE archives need (libpng, …) in front of a taken archive, where the
  # linker drops them ("DSO missing from command line"). Such a folder compiles JUCE itself.
  if grep -qs 'CMAKE_CXX_COMPILER_ID "GNU"' "$folder"/CMakeFiles/*/CMakeCXXCompiler.cmake \
     && grep -qs 'CMAKE_SYSTEM_NAME "Linux"' "$folder"/CMakeFiles/*/CMakeSystem.cmake; then
    return 0
  fi
  commands="$(cd "$folder" && ninja -t commands t4a_juce_core t4a_juce_gui)" || return 0
  # The versions of the compilers those commands run (the first word of each compile).
  for compiler in $(echo "$commands" | grep -- ' -c ' | cut -d' ' -f1 | sort -u); do
    versions+="$("$compiler" --version)" || return 0
  done
  [ -n "$versions" ] || return 0
  printf '%s\n%s\n' "$commands" "$versions" | sha1sum | cut -c1-40
}

# Whether every file the entry was compiled from is as it was then.
juce_cache_entry_fits() {
  local entry="$1"
  [ -f "$entry/libt4a_juce_core.a" ] && [ -f "$entry/libt4a_juce_gui.a" ] || return 1
  [ -s "$entry/sources.sha1" ] && sha1sum --quiet --status -c "$entry/sources.sha1" 2> /dev/null
}

configure_with_cached_juce() {
  local folder="$1" key entry
  shift
  # Configured compiling JUCE itself, so that Ninja names the commands the key is made of.
  cmake -S "$root" -B "$folder" "$@" -DT4A_JUCE_FROM= || return 1
  key="$(juce_cache_key "$folder")"
  [ -n "$key" ] || return 0
  entry="$(juce_cache_root)/$key"
  if juce_cache_entry_fits "$entry"; then
    touch "$entry" 2> /dev/null || true
    echo "-- JUCE: the libraries compiled before on this machine ($entry)"
    cmake -S "$root" -B "$folder" -DT4A_JUCE_FROM="$entry" || return 1
  fi
}

juce_archives_folder() {
  local from
  from="$(sed -n 's/^T4A_JUCE_FROM:[A-Z]*=//p' "$1/CMakeCache.txt" 2> /dev/null)"
  echo "${from:-$1}"
}

store_juce_in_cache() {
  local folder="$1" key cache entry sudo staging objects deps
  [ -z "$(sed -n 's/^T4A_JUCE_FROM:[A-Z]*=//p' "$folder/CMakeCache.txt")" ] || return 0
  key="$(juce_cache_key "$folder")"
  [ -n "$key" ] || return 0
  cache="$(juce_cache_root)"
  entry="$cache/$key"
  juce_cache_entry_fits "$entry" && return 0
  sudo="$(juce_cache_sudo)"
  staging="$(mktemp -d)"
  # The files each object was compiled from, as the compiler reported them (Ninja's record).
  objects="$(cd "$folder" && ninja -t targets all | sed -n 's|^\(CMakeFiles/t4a_juce_[a-z]*\.dir/[^:]*\.o[bj]*\): .*|\1|p')"
  [ -n "$objects" ] || { rm -rf "$staging"; return 0; }
  # shellcheck disable=SC2086
  deps="$(cd "$folder" && ninja -t deps $objects)" || { rm -rf "$staging"; return 0; }
  # Only a record of every object, each as fresh as its object, tells every file it read.
  if [ "$(echo "$deps" | grep -c '^[^ ].*(VALID)$')" -ne "$(echo "$objects" | wc -l)" ]; then
    rm -rf "$staging"; return 0
  fi
  echo "$deps" | sed -n 's/^    //p' | sort -u \
    | (cd "$folder" && xargs -d '\n' realpath -e) | sort -u | xargs -d '\n' sha1sum > "$staging/sources.sha1" \
    || { rm -rf "$staging"; return 0; }
  cp "$folder/libt4a_juce_core.a" "$folder/libt4a_juce_gui.a" "$staging/"
  $sudo mkdir -p "$cache"
  $sudo rm -rf "$entry"
  $sudo mv "$staging" "$entry.new.$$" && $sudo chmod -R a+rX "$entry.new.$$" && $sudo mv -T "$entry.new.$$" "$entry" \
    || { $sudo rm -rf "$entry.new.$$" "$staging"; return 0; }
  echo "-- JUCE: kept for the next build folder ($entry)"
  # The eight entries used last stay.
  ls -1dt "$cache"/*/ 2> /dev/null | tail -n +9 | xargs -r $sudo rm -rf
}
