# The Windows tests, run under Wine: the file rules that only Windows has, and
# the Win32 window driven through its real controls.
areacode_test(file_system_win32_test)

# The window's resources (the banner, the icon) come from the .rc that
# dist/CMakeLists.txt makes from its template, as in the program.
add_executable(win32_window_test win32_window_test.cpp ${PROJECT_BINARY_DIR}/dist/windows/areacode.rc)
add_dependencies(win32_window_test areacode_data)
# oleacc: the list of places as screen readers read it.
target_link_libraries(win32_window_test PRIVATE areacode_window GTest::gtest oleacc oleaut32)
areacode_gtest(win32_window_test)

# The lookup copied into a folder whose name the ANSI code page of an
# English-language system cannot write finds the areacode.txt beside it.
add_test(NAME lookup_program_in_chinese_folder
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run_in_folder.sh 区号
                 $<TARGET_FILE:areacode-lookup> --code 010)
set_tests_properties(lookup_program_in_chinese_folder PROPERTIES
                     ENVIRONMENT RUN_WITH=${PROJECT_SOURCE_DIR}/tools/wine-run.sh
                     PASS_REGULAR_EXPRESSION "^10\tBeijing\t${beijing_label}\n$")

# The layout once more on a screen of 144 pixels per inch, in a Wine prefix of
# its own that says so: every control of the table, the window's size, and
# the list of places under a field, where a click on a row must find it.
add_test(NAME win32_window_at_144_dpi
         COMMAND win32_window_test
                 --gtest_filter=*ScaleWithTheScreensResolution:*BuiltFromTheLayoutTable:*SuggestionListOpens*:*SuggestionChosenByAClick*)
set_tests_properties(win32_window_at_144_dpi PROPERTIES
                     ENVIRONMENT "WINE_DPI=144;AREACODE_EXPECTED_DPI=144"
                     FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests"
                     FIXTURES_REQUIRED wine_at_144_dpi)

# areacode-lookup.exe at the command prompt: a real Wine console, which shows
# Chinese characters and reads them as typed (its code page is 437 here).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME lookup_program_in_console
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/lookup_console_test.py
                 ${PROJECT_SOURCE_DIR}/tools/wine-run.sh $<TARGET_FILE:areacode-lookup>)
set_tests_properties(lookup_program_in_console PROPERTIES ENVIRONMENT "LANG=C.UTF-8;LC_ALL=C.UTF-8")

# Every test above runs in the prefix's one Wine session, on its one display
# (tools/wine-run.sh); both end when the tests have run.
get_property(windows_tests DIRECTORY PROPERTY TESTS)
list(REMOVE_ITEM windows_tests win32_window_at_144_dpi)
set_tests_properties(${windows_tests} PROPERTIES FIXTURES_REQUIRED wine)
add_test(NAME wine_session_end COMMAND bash ${PROJECT_SOURCE_DIR}/tools/wine-run.sh --stop)
set_tests_properties(wine_session_end PROPERTIES FIXTURES_CLEANUP wine)
add_test(NAME wine_session_end_144_dpi COMMAND bash ${PROJECT_SOURCE_DIR}/tools/wine-run.sh --stop)
set_tests_properties(wine_session_end_144_dpi PROPERTIES FIXTURES_CLEANUP wine_at_144_dpi
                     ENVIRONMENT WINE_DPI=144)

# The same programs on a Chinese Windows: a prefix of its own under the
# zh_CN.UTF-8 locale, whose ANSI and console code pages are 936 (GBK). Here
# GBK's bytes could pass for letters and the system's messages end in "。".
set(chinese WINE_LOCALE=zh_CN)
add_test(NAME win32_window_in_chinese
         COMMAND win32_window_test
                 --gtest_filter=*TypedAndShownText*:*UnusableInput*:*ProgramFolder*:*MissingDirectory*:*Suggestion*)
add_test(NAME lookup_test_in_chinese COMMAND lookup_test)
add_test(NAME file_system_win32_test_in_chinese COMMAND file_system_win32_test)
add_test(NAME lookup_program_pipelines_in_chinese
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/lookup_program_test.sh
                 $<TARGET_FILE:areacode-lookup> ${CMAKE_CURRENT_BINARY_DIR}/lookup_program_test_zh)
set_tests_properties(lookup_program_pipelines_in_chinese PROPERTIES
                     ENVIRONMENT "${chinese};RUN_WITH=${PROJECT_SOURCE_DIR}/tools/wine-run.sh")
add_test(NAME lookup_program_in_chinese_console
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/lookup_console_test.py
                 ${PROJECT_SOURCE_DIR}/tools/wine-run.sh $<TARGET_FILE:areacode-lookup>)
set(chinese_tests win32_window_in_chinese lookup_test_in_chinese file_system_win32_test_in_chinese
                  lookup_program_pipelines_in_chinese lookup_program_in_chinese_console)
set_tests_properties(win32_window_in_chinese lookup_test_in_chinese
                     file_system_win32_test_in_chinese lookup_program_in_chinese_console
                     PROPERTIES ENVIRONMENT ${chinese})
set_tests_properties(${chinese_tests} PROPERTIES FIXTURES_REQUIRED wine_in_chinese TIMEOUT 300
                     FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")
add_test(NAME wine_session_end_in_chinese
         COMMAND bash ${PROJECT_SOURCE_DIR}/tools/wine-run.sh --stop)
set_tests_properties(wine_session_end_in_chinese PROPERTIES FIXTURES_CLEANUP wine_in_chinese
                     ENVIRONMENT ${chinese})
