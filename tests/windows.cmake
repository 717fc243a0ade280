# The Windows tests, run under Wine: the file rules that only Windows has, and
# the Win32 window driven through its real controls.
areacode_test(file_system_windows_test)

# The window's resources (the banner, the icon) come from the .rc that
# dist/CMakeLists.txt makes from its template, as in the program.
add_executable(win32_window_test win32_window_test.cpp ${PROJECT_BINARY_DIR}/dist/windows/areacode.rc)
add_dependencies(win32_window_test areacode_data)
target_link_libraries(win32_window_test PRIVATE areacode_window GTest::gtest)
areacode_gtest(win32_window_test)

# The lookup copied into a folder whose name the ANSI code page of an
# English-language system cannot write finds the areacode.txt beside it.
add_test(NAME lookup_program_in_chinese_folder
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run_in_folder.sh 区号
                 $<TARGET_FILE:areacode-lookup> --code 010)
set_tests_properties(lookup_program_in_chinese_folder PROPERTIES
                     ENVIRONMENT RUN_WITH=${PROJECT_SOURCE_DIR}/tools/wine-run.sh
                     PASS_REGULAR_EXPRESSION "^10\tBeijing\n$")

# The layout once more on a screen of 144 pixels per inch, in a Wine prefix of
# its own that says so.
add_test(NAME win32_window_at_144_dpi
         COMMAND win32_window_test --gtest_filter=*ScaleWithTheScreensResolution)
set_tests_properties(win32_window_at_144_dpi PROPERTIES
                     ENVIRONMENT "WINE_DPI=144;AREACODE_EXPECTED_DPI=144"
                     FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests"
                     FIXTURES_REQUIRED wine_at_144_dpi)

# Every test runs in the prefix's one Wine session, on its one display
# (tools/wine-run.sh); both end when the tests have run.
get_property(windows_tests DIRECTORY PROPERTY TESTS)
list(REMOVE_ITEM windows_tests win32_window_at_144_dpi)
set_tests_properties(${windows_tests} PROPERTIES FIXTURES_REQUIRED wine)
add_test(NAME wine_session_end COMMAND bash ${PROJECT_SOURCE_DIR}/tools/wine-run.sh --stop)
set_tests_properties(wine_session_end PROPERTIES FIXTURES_CLEANUP wine)
add_test(NAME wine_session_end_144_dpi COMMAND bash ${PROJECT_SOURCE_DIR}/tools/wine-run.sh --stop)
set_tests_properties(wine_session_end_144_dpi PROPERTIES FIXTURES_CLEANUP wine_at_144_dpi
                     ENVIRONMENT WINE_DPI=144)
