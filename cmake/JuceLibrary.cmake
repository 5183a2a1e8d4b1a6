# The JUCE modules, each compiled once, into two static libraries:
#   t4a_juce_core  the modules without graphics: what the core library, the
#                  command-line tool, the benchmarks and the fuzz targets link;
#   t4a_juce_gui   graphics, gui_basics and gui_extra on top of it: what the views,
#                  the application and the UI tests link.
# Users see the modules' include folders and definitions but compile none of
# their sources again.

set(T4A_JUCE_DEFINITIONS
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_USE_CURL=1
  JUCE_LOAD_CURL_SYMBOLS_LAZILY=1
  JUCE_WEB_BROWSER=0
  JUCE_STANDALONE_APPLICATION=1
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_USE_XRANDR=1
  JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
  JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1)

# T4A_JUCE_FROM names a folder holding this project's two JUCE libraries, which this build
# links instead of compiling the modules again: an entry of the machine's JUCE cache that
# was compiled by exactly the commands this build would run (scripts/juce-cache.sh), or
# the normal build's for the sanitized build (scripts/sanitize.sh), since that leaves the
# modules uninstrumented anyway (below) and they are the same code for the same system.
# The targets keep every usage requirement they pass on; only the modules' own sources
# are not compiled.
set(T4A_JUCE_FROM "" CACHE PATH "A folder (a build folder or a JUCE cache entry) whose JUCE libraries this build links")
# t4a_take_juce_library(LIBRARY MODULE...): with T4A_JUCE_FROM, LIBRARY passes on that
# folder's archive of itself, first, and compiles none of the modules' sources.
function(t4a_take_juce_library library)
  if(NOT T4A_JUCE_FROM)
    return()
  endif()
  set(archive "${T4A_JUCE_FROM}/${CMAKE_STATIC_LIBRARY_PREFIX}${library}${CMAKE_STATIC_LIBRARY_SUFFIX}")
  if(NOT EXISTS "${archive}")
    message(FATAL_ERROR "T4A_JUCE_FROM: ${archive} is missing; build that folder first")
  endif()
  target_link_libraries(${library} INTERFACE "${archive}")
  foreach(module IN LISTS ARGN)
    get_target_property(module_sources juce::${module} INTERFACE_SOURCES)
    set_source_files_properties(${module_sources} TARGET_DIRECTORY ${library} PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
endfunction()

add_library(t4a_juce_core STATIC)
t4a_take_juce_library(t4a_juce_core juce_core juce_events juce_data_structures juce_audio_basics juce_audio_devices)
target_link_libraries(t4a_juce_core
  PRIVATE
    juce::juce_core
    juce::juce_events
    juce::juce_data_structures
    juce::juce_audio_basics
    juce::juce_audio_devices
  PUBLIC
    juce::juce_recommended_config_flags)
# The system libraries the modules would have passed on. On Windows the modules name
# theirs themselves (WinINet, WinMM, …); zlib comes from Debian's MinGW package.
# libcurl is opened when the first web request is made, not linked: with the TLS,
# Kerberos and LDAP libraries it loads, it took about 12 ms of every program's start
# (the command-line tool's whole start was 25 ms). Only its headers are needed here.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_include_directories(t4a_juce_core PRIVATE
    $<TARGET_PROPERTY:juce::pkgconfig_JUCE_CURL_LINUX_DEPS,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(t4a_juce_core PUBLIC
    juce::pkgconfig_juce_audio_devices_LINUX_DEPS
    rt dl pthread z)
elseif(WIN32)
  find_package(ZLIB REQUIRED)
  target_link_libraries(t4a_juce_core PUBLIC ZLIB::ZLIB)
endif()
target_compile_definitions(t4a_juce_core PUBLIC ${T4A_JUCE_DEFINITIONS})
target_compile_definitions(t4a_juce_core INTERFACE $<TARGET_PROPERTY:t4a_juce_core,COMPILE_DEFINITIONS>)
target_include_directories(t4a_juce_core INTERFACE $<TARGET_PROPERTY:t4a_juce_core,INCLUDE_DIRECTORIES>)

# The GUI modules' own sources only: linking their JUCE targets would compile the
# modules they build on a second time.
add_library(t4a_juce_gui STATIC)
t4a_take_juce_library(t4a_juce_gui juce_graphics juce_gui_basics juce_gui_extra)
foreach(module IN ITEMS juce_graphics juce_gui_basics juce_gui_extra)
  get_target_property(module_sources ${module} INTERFACE_SOURCES)
  target_sources(t4a_juce_gui PRIVATE ${module_sources})
  target_include_directories(t4a_juce_gui PUBLIC $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(t4a_juce_gui PUBLIC $<TARGET_PROPERTY:${module},INTERFACE_COMPILE_DEFINITIONS>)
endforeach()
target_link_libraries(t4a_juce_gui PUBLIC t4a_juce_core)
# Debian's JUCE reads PNG and JPEG through the system's libraries, not copies of its own:
# on Linux the distribution's, on Windows the ones scripts/windows.sh cross-built.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_link_libraries(t4a_juce_gui PUBLIC
    juce::pkgconfig_JUCE_IMG_LINUX_DEPS
    juce::pkgconfig_juce_graphics_LINUX_DEPS)
elseif(WIN32)
  find_package(PNG REQUIRED)
  find_package(JPEG REQUIRED)
  target_compile_definitions(t4a_juce_gui PUBLIC JUCE_INCLUDE_PNGLIB_CODE=0 JUCE_INCLUDE_JPEGLIB_CODE=0)
  # What juce_gui_basics names for MinGW (its own target is not linked here, see above).
  target_compile_options(t4a_juce_gui PRIVATE "-Wa,-mbig-obj")
  target_link_libraries(t4a_juce_gui PUBLIC PNG::PNG JPEG::JPEG dxgi)
endif()

# An instrumented build leaves the modules uninstrumented, as it leaves pugixml and the
# system's libraries: the sanitizers and the fuzzers' coverage are for this program's own
# code. Instrumented, the GUI modules alone took five minutes of the build.
if(T4A_SANITIZE OR T4A_FUZZ)
  target_compile_options(t4a_juce_core PRIVATE -fno-sanitize=all)
  target_compile_options(t4a_juce_gui PRIVATE -fno-sanitize=all)
endif()
