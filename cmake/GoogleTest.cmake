# GoogleTest: an installed package first, then its sources (Debian ships them in /usr/src/googletest, or name them
# with -DGOOGLETEST_SOURCE_DIR=...). Sets GOOGLETEST_FOUND; without either, the tests are off and the clock is built
# alone.
find_package(GTest QUIET)
if(GTest_FOUND OR TARGET GTest::gtest_main)
    set(GOOGLETEST_FOUND ON)
elseif(EXISTS ${GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    set(gtest_disable_pthreads OFF)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    set(GOOGLETEST_FOUND ON)
else()
    message(STATUS "GoogleTest not found: building the clock alone, the tests are off")
    set(GOOGLETEST_FOUND OFF)
endif()
