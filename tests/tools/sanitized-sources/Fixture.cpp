// A fixture of the sanitized-sources check: read as text, never compiled.
TEST_F(
    Gamma,
    Three) {}
