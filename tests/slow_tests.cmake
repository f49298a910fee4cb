# Timeouts of the discovered tests that take far longer than the rest of their suite, about
# three times their time in the sanitizer build. A name no longer discovered is ignored.
set_tests_properties(MutationTest.MutatedContentNeverCrashesTheLoader PROPERTIES TIMEOUT 600)
set_tests_properties(MutationTest.EveryPrefixOfAFileLoadsOrReports PROPERTIES TIMEOUT 180)
