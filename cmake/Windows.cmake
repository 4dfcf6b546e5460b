# The Windows program and the tests that need Windows (run under Wine when cross-compiling).
enable_language(RC)

add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

add_library(platform_win32 STATIC
    platform/win32/ComApartment.cpp
    platform/win32/Dpi.cpp
    platform/win32/DrawnPicture.cpp
    platform/win32/ErrorReport.cpp
    platform/win32/ExecutablePath.cpp
    platform/win32/FileIdentity.cpp
    platform/win32/IniFile.cpp
    platform/win32/LocaleSettings.cpp
    platform/win32/Monitors.cpp
    platform/win32/OSError.cpp
    platform/win32/Registry.cpp
    platform/win32/SingleInstance.cpp
    platform/win32/SystemLibrary.cpp
    platform/win32/Timer.cpp
    platform/win32/UserFolders.cpp
    platform/win32/Window.cpp
    platform/win32/WholeFile.cpp
)
# Only DLLs that Windows always loads from the system folder (its KnownDLLs) are imported; any other is loaded at run
# time from the system folder (platform/win32/SystemLibrary.h).
target_link_libraries(platform_win32 PUBLIC platform_core user32 gdi32 advapi32)

# The clock's features, each in a folder of its own.
target_sources(face PRIVATE face/FaceHints.cpp face/FaceLayout.cpp face/FacePainter.cpp)
target_link_libraries(face PUBLIC platform_win32)

target_sources(menu PRIVATE menu/ContextMenu.cpp menu/MenuPainter.cpp)
target_link_libraries(menu PUBLIC platform_win32)
# The credits line names the version of project() (CMakeLists.txt), as "major.minor".
target_compile_definitions(menu PRIVATE "CLOCK_VERSION=L\"${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}\"")

add_library(chime STATIC chime/Chime.cpp chime/MciPlayer.cpp)
target_link_libraries(chime PUBLIC platform_win32)

add_library(desktop STATIC desktop/DesktopWatch.cpp desktop/DoNotDisturb.cpp desktop/ScreenWatch.cpp)
target_link_libraries(desktop PUBLIC platform_win32)

add_library(readers STATIC readers/AccessibleObject.cpp readers/AutomationProvider.cpp readers/FaceReading.cpp
                           readers/ScreenReaders.cpp)
target_link_libraries(readers PUBLIC face platform_win32)

add_library(persist STATIC persist/Autostart.cpp persist/SettingsFile.cpp persist/SettingsStore.cpp)
target_link_libraries(persist PUBLIC persist_text platform_win32)

target_sources(ui PRIVATE ui/ClockWindow.cpp ui/Drag.cpp ui/ErrorBoxes.cpp ui/ModalLoops.cpp)
target_link_libraries(ui PUBLIC readers face menu chime desktop persist platform_win32)

# A Windows program (wWinMain) linked so that it needs no DLL beyond those of Windows, and in release builds
# optimised across files.
function(link_small_program target)
    if(MINGW)
        target_link_options(${target} PRIVATE -municode -static -static-libgcc -static-libstdc++)
        if(CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            # In one partition: the program is small, and MinGW-w64's GCC 12 stops with an internal error when it
            # splits this one.
            target_link_options(${target} PRIVATE -Os -flto -flto-partition=one -frandom-seed=${target})
        endif()
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# The release's name, for scripts/dist.
file(WRITE ${CMAKE_BINARY_DIR}/release-name.txt "lumvar-clock-${PROJECT_VERSION}-win64")
configure_file(app/Project1.manifest.in ${CMAKE_BINARY_DIR}/Project1.manifest @ONLY)
configure_file(app/Project1.rc.in ${CMAKE_BINARY_DIR}/Project1.rc @ONLY)
add_executable(Project1 WIN32 app/Project1.cpp app/LibraryErrors.cpp ${CMAKE_BINARY_DIR}/Project1.rc)
target_link_libraries(Project1 PRIVATE ui)
link_small_program(Project1)

if(NOT BUILD_TESTING)
    return()
endif()

include(cmake/GoogleTest.cmake)
if(NOT GOOGLETEST_FOUND)
    return()
endif()

# A test program: linked statically like the clock, but without optimisation across files, which MinGW's g++ 12
# cannot do for the tests.
function(link_test_program target)
    if(MINGW)
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++ -fno-lto)
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# Looks at the running clock from outside for the end-to-end tests.
add_executable(probe tests/e2e/probe.cpp)
target_link_libraries(probe PRIVATE face platform_win32 shell32 oleacc ole32 oleaut32)
link_test_program(probe)

# Tests of the Windows layer and the real clock window: real windows, message loops and GDI, under Wine.
add_executable(win32_tests
    tests/win32/AccessibilityTest.cpp
    tests/win32/AutomationTest.cpp
    tests/win32/AutostartTest.cpp
    tests/win32/ContrastTest.cpp
    tests/win32/DesktopTest.cpp
    tests/win32/DoNotDisturbTest.cpp
    tests/win32/DpiTest.cpp
    tests/win32/ErrorBoxTest.cpp
    tests/win32/IniComparisonTest.cpp
    tests/win32/LookTest.cpp
    tests/win32/MediaPlayerTest.cpp
    tests/win32/PaintTest.cpp
    tests/win32/SettingsFileTest.cpp
    tests/win32/DrivenTickTest.cpp
    tests/win32/TimerTest.cpp
    tests/win32/WallClockTest.cpp
    tests/win32/WindowsFailureTest.cpp
)
target_link_libraries(win32_tests PRIVATE ui GTest::gtest_main oleacc ole32 oleaut32)
target_include_directories(win32_tests PRIVATE tests/win32)
link_test_program(win32_tests)
add_test(NAME win32_tests COMMAND win32_tests)

# A stand-in for a system DLL dropped beside the clock: it leaves a marker file beside itself if it is ever loaded.
add_library(standin SHARED tests/e2e/StandIn.c)
set_target_properties(standin PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(standin PRIVATE -static-libgcc)

# Plays Windows 11's notification manager for the Windows-layer tests, activated by Windows from the registry.
add_library(notification_mode_standin SHARED tests/win32/NotificationModeStandIn.cpp)
set_target_properties(notification_mode_standin PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_include_directories(notification_mode_standin PRIVATE ${CMAKE_SOURCE_DIR})
target_link_options(notification_mode_standin PRIVATE -static -static-libgcc -static-libstdc++)
add_dependencies(win32_tests notification_mode_standin)

# Drives the real clock window in-process for the footprint benchmark and the day-long soak (scripts/bench).
add_executable(clock_driver tests/bench/ClockDriver.cpp)
target_link_libraries(clock_driver PRIVATE ui)
target_include_directories(clock_driver PRIVATE tests/win32)
link_test_program(clock_driver)

# The floor of the footprint benchmark: a minimal program of the clock's kind, built with the same flags.
add_executable(floor WIN32 tests/bench/Floor.cpp)
target_link_libraries(floor PRIVATE user32 gdi32 winmm)
link_small_program(floor)
