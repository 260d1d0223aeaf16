// A fixture of the sanitized-sources check: read as text, never compiled.
// No test of its own, as a harness source.
int Helper() { return 1; }
