# The JUCE modules compiled once into one static library that the core, the UI,
# the application, the command-line tool, the tests and the benchmarks share.
add_library(t4a_juce STATIC)

target_link_libraries(t4a_juce
  PRIVATE
    juce::juce_core
    juce::juce_events
    juce::juce_data_structures
    juce::juce_graphics
    juce::juce_gui_basics
    juce::juce_gui_extra
    juce::juce_audio_basics
    juce::juce_audio_devices
  PUBLIC
    juce::juce_recommended_config_flags
    juce::pkgconfig_JUCE_IMG_LINUX_DEPS
    juce::pkgconfig_JUCE_CURL_LINUX_DEPS
    juce::pkgconfig_juce_graphics_LINUX_DEPS
    juce::pkgconfig_juce_audio_devices_LINUX_DEPS
    rt dl pthread z)

target_compile_definitions(t4a_juce
  PUBLIC
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_USE_CURL=1
    JUCE_WEB_BROWSER=0
    JUCE_STANDALONE_APPLICATION=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_XRANDR=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1)

# Users of the library see the modules' include folders and definitions, but
# compile none of their sources again.
target_compile_definitions(t4a_juce INTERFACE $<TARGET_PROPERTY:t4a_juce,COMPILE_DEFINITIONS>)
target_include_directories(t4a_juce INTERFACE $<TARGET_PROPERTY:t4a_juce,INCLUDE_DIRECTORIES>)
