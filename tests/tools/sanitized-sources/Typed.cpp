// A fixture of the sanitized-sources check: read as text, never compiled.
TYPED_TEST(Epsilon, Five) {}
