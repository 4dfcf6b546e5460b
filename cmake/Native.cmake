# On Linux: fast tests of the window-free logic, and the Windows program built with MinGW-w64 beside them.

# The Windows program, cross-compiled with MinGW-w64 into windows/ on every build.
include(ExternalProject)
set(WINDOWS_BUILD_DIR ${CMAKE_BINARY_DIR}/windows)
ExternalProject_Add(windows_build
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${WINDOWS_BUILD_DIR}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
               -DBUILD_TESTING=${BUILD_TESTING} -Wno-dev
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON
)

if(NOT BUILD_TESTING)
    return()
endif()

include(cmake/GoogleTest.cmake)
if(NOT GOOGLETEST_FOUND)
    return()
endif()

# The window-free logic's tests, under the address and undefined-behaviour sanitizers (CMakeLists.txt builds the
# native libraries with them when the tests are on).
add_executable(unit_tests
    tests/unit/ContrastTest.cpp
    tests/unit/DialGeometryTest.cpp
    tests/unit/FaceTest.cpp
    tests/unit/FacePicturesTest.cpp
    tests/unit/FormattingTest.cpp
    tests/unit/IniTextTest.cpp
    tests/unit/JournalTest.cpp
    tests/unit/PlacementTest.cpp
    tests/unit/StoredTextsTest.cpp
)
target_link_libraries(unit_tests PRIVATE ui GTest::gtest_main)
add_test(NAME unit_tests COMMAND unit_tests)

# A second compiler: clang, the first clang++ on the PATH (scripts/deps installs the fuzzer runtime of that one).
find_program(CLANG_COMPILER NAMES clang++)
if(NOT CLANG_COMPILER)
    message(WARNING "clang++ not found: the second compiler's build and the fuzzer are off")
endif()

# The Windows programs again, built by clang for MinGW-w64 with the same warnings as errors, into windows-clang/.
set(WINDOWS_CLANG_BUILD_DIR ${CMAKE_BINARY_DIR}/windows-clang)
if(CLANG_COMPILER)
    ExternalProject_Add(windows_clang_build
        SOURCE_DIR ${CMAKE_SOURCE_DIR}
        BINARY_DIR ${WINDOWS_CLANG_BUILD_DIR}
        CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/clang-mingw-w64-x86_64.cmake
                   -DCLANG_CXX=${CLANG_COMPILER} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -Wno-dev
        BUILD_ALWAYS ON
        INSTALL_COMMAND ""
    )
endif()

# The settings file reader under libFuzzer, for a bounded time, when clang and its fuzzer runtime are there.
if(CLANG_COMPILER)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzzer-runtime-check.cpp
         "#include <cstddef>\n#include <cstdint>\n"
         "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
    execute_process(COMMAND ${CLANG_COMPILER} -fsanitize=fuzzer ${CMAKE_BINARY_DIR}/fuzzer-runtime-check.cpp
                            -o ${CMAKE_BINARY_DIR}/fuzzer-runtime-check
                    RESULT_VARIABLE FUZZER_RUNTIME_MISSING OUTPUT_QUIET ERROR_QUIET)
    if(FUZZER_RUNTIME_MISSING)
        message(WARNING "${CLANG_COMPILER} has no fuzzer runtime (scripts/deps installs it): the fuzzer is off")
    endif()
endif()
if(CLANG_COMPILER AND NOT FUZZER_RUNTIME_MISSING)
    set(FUZZ_BINARY ${CMAKE_BINARY_DIR}/ini_text_fuzz)
    add_custom_command(OUTPUT ${FUZZ_BINARY}
        COMMAND ${CLANG_COMPILER} -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -I${CMAKE_SOURCE_DIR}
                ${CMAKE_SOURCE_DIR}/tests/fuzz/IniTextFuzz.cpp ${CMAKE_SOURCE_DIR}/platform/core/IniText.cpp
                ${CMAKE_SOURCE_DIR}/platform/core/TextCodecs.cpp -o ${FUZZ_BINARY}
        DEPENDS tests/fuzz/IniTextFuzz.cpp platform/core/IniText.cpp platform/core/IniText.h
                platform/core/TextCodecs.cpp
        COMMENT "Building the settings file fuzzer")
    add_custom_target(ini_text_fuzz ALL DEPENDS ${FUZZ_BINARY})
    # Starts from the inputs kept in tests/fuzz/corpus (read only: what it finds new goes to the build folder's
    # corpus), and leaves any crashing input in the build folder, to be kept in the corpus once mended.
    set(FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
    file(MAKE_DIRECTORY ${FUZZ_DIR}/corpus)
    add_test(NAME ini_text_fuzz COMMAND ${FUZZ_BINARY} -max_total_time=20 -max_len=4096 -rss_limit_mb=1024
        -artifact_prefix=${FUZZ_DIR}/ ${FUZZ_DIR}/corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus)
endif()

# Tests of the Windows program run inside a test bed: its own X display, Wine prefix and HOME. There are two beds, and
# CTest hands each such test whichever bed is free (the resource "beds" of tests/bed/beds.json, which the test preset
# gives it), so that two run at a time while the rest of the machine waits on Wine; a bed runs one test at a time.
set(BED ${CMAKE_SOURCE_DIR}/tests/bed/bed.sh)
foreach(bed bed bed2)
    add_test(NAME ${bed}_up COMMAND ${BED} up ${CMAKE_BINARY_DIR}/${bed})
    add_test(NAME ${bed}_down COMMAND ${BED} down ${CMAKE_BINARY_DIR}/${bed})
    set_tests_properties(${bed}_up PROPERTIES FIXTURES_SETUP ${bed})
    set_tests_properties(${bed}_down PROPERTIES FIXTURES_CLEANUP ${bed})
endforeach()

function(add_bed_test name)
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/bed/run-in-bed.sh ${CMAKE_BINARY_DIR} ${ARGN})
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED "bed;bed2"
        RESOURCE_GROUPS beds:1
        TIMEOUT 600
        ENVIRONMENT "PROJECT1_EXE=${WINDOWS_BUILD_DIR}/Project1.exe;PROBE_EXE=${WINDOWS_BUILD_DIR}/probe.exe;STANDIN_DLL=${WINDOWS_BUILD_DIR}/standin.dll;PYTHONDONTWRITEBYTECODE=1")
endfunction()

add_bed_test(win32_tests wine ${WINDOWS_BUILD_DIR}/win32_tests.exe --gtest_filter=-SettingsFileAgainstSystem.*)
if(CLANG_COMPILER)
    # Hours of driven ticks look for what the clock holds on to: that does not depend on the compiler, and runs once.
    add_bed_test(win32_tests_clang wine ${WINDOWS_CLANG_BUILD_DIR}/win32_tests.exe
        --gtest_filter=-SettingsFileAgainstSystem.*:DrivenTicks.ThreeHoursOfTicks*)
endif()
# The settings file against the system's profile functions, with the ANSI code page 1251 of a Ukrainian locale.
add_bed_test(win32_settings_file_against_system env LANG=uk_UA.UTF-8 wine ${WINDOWS_BUILD_DIR}/win32_tests.exe
    --gtest_filter=SettingsFileAgainstSystem.*)
file(GLOB END_TO_END_TESTS ${CMAKE_SOURCE_DIR}/tests/e2e/test_*.py)
foreach(test_file ${END_TO_END_TESTS})
    get_filename_component(test_name ${test_file} NAME_WE)
    add_bed_test(e2e_${test_name} python3 ${test_file})
endforeach()
# The longest start first (their seconds here, roughly), so that neither bed is left with a long one at the end; CTest
# keeps the times of the runs it has seen after that.
set_tests_properties(e2e_test_persist PROPERTIES COST 120)
set_tests_properties(e2e_test_accessibility PROPERTIES COST 75)

# The executable is 64-bit and imports only DLLs that Windows always loads from the system folder.
add_test(NAME imports_only_known_dlls COMMAND ${CMAKE_SOURCE_DIR}/tests/bed/check-imports.sh ${WINDOWS_BUILD_DIR}/Project1.exe)

# Checks of the tree itself.
add_test(NAME assets_up_to_date COMMAND python3 ${CMAKE_SOURCE_DIR}/ui/assets/make_assets.py --check)
add_test(NAME format COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-format)
add_test(NAME includes_follow_the_layers COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/tree/check_includes.py ${CMAKE_SOURCE_DIR})
add_test(NAME platform_names_nothing_of_the_clock COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/tree/check_platform.py ${CMAKE_SOURCE_DIR})
