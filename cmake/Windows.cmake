# The Windows program and the tests that need Windows (run under Wine when cross-compiling).
enable_language(RC)

add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

add_library(clock_win32 STATIC
    platform/Application.cpp
    platform/ControlPaint.cpp
    platform/Form.cpp
    platform/IniFile.cpp
    platform/LocaleSettings.cpp
    platform/MediaPlayer.cpp
    platform/MenuController.cpp
    platform/MenuPopup.cpp
    platform/Registry.cpp
    platform/Screen.cpp
    platform/Timer.cpp
    persist/Autostart.cpp
    persist/PositionFile.cpp
    ui/Unit1.cpp
    ui/Unit1Design.cpp
)
target_link_libraries(clock_win32 PUBLIC clock_core user32 gdi32 comctl32 winmm advapi32)

add_executable(Project1 WIN32 app/Project1.cpp app/Project1.rc)
target_link_libraries(Project1 PRIVATE clock_win32)
if(MINGW)
    target_link_options(Project1 PRIVATE -municode -static -static-libgcc -static-libstdc++)
endif()
set_target_properties(Project1 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Looks at the running clock from outside for the end-to-end tests.
add_executable(probe tests/e2e/probe.cpp)
target_link_libraries(probe PRIVATE clock_win32 shell32)
if(MINGW)
    target_link_options(probe PRIVATE -static -static-libgcc -static-libstdc++)
endif()
set_target_properties(probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Tests of the component layer that need real windows, message loops and GDI.
if(NOT TARGET gtest)
    set(gtest_disable_pthreads OFF)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
add_executable(win32_tests
    tests/win32/ErrorBoxTest.cpp
    tests/win32/MediaPlayerTest.cpp
    tests/win32/PaintTest.cpp
    tests/win32/TimerTest.cpp
)
target_link_libraries(win32_tests PRIVATE clock_win32 GTest::gtest_main)
if(MINGW)
    target_link_options(win32_tests PRIVATE -static -static-libgcc -static-libstdc++)
endif()
set_target_properties(win32_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_test(NAME win32_tests COMMAND win32_tests)
