// A fixture of the sanitized-sources check: read as text, never compiled.
// A friend declaration names a test without defining one.
class CFriendly {
  FRIEND_TEST(Alpha, One);
};
TEST(Eta, Seven) {}
