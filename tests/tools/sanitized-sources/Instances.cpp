// A fixture of the sanitized-sources check: read as text, never compiled.
// The suite of Param.cpp is instantiated here.
INSTANTIATE_TEST_SUITE_P(Cases, Delta, ::testing::Values(1, 2));
