// The path items a proposed name may hold, a path below another, and the
// consistency patterns kept per workspace in the options file.

#include "TempHome.h"
#include "VCMFilePath.h"
#include "VROOptionsConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KOLVEX;

namespace {

// The leading separator is asked for only when the path is absolute, so relative and absolute
// paths can be told apart in the text.
std::string Text(const VCM::CFilePath& path) { return path.GeneratePath(L'/', path.IsAbsolute()).utf8_string(); }

TEST(FilePathItemsTest, ForbiddenCharactersOfEveryItemAreReplaced)
{
  VCM::CFilePath path(L"/dir/x");
  // Eleven characters to replace, among them both slashes, a tab and the control character 0x7F.
  // The hexadecimal escape ends before the "l", which is no hexadecimal digit.
  path.Add(L"a:b*c?d\"e<f>g|h\\i/j\tk\x7Fl.txt");
  path.ReplaceForbiddenChars(L'_');
  EXPECT_EQ(Text(path), "/dir/x/a_b_c_d_e_f_g_h_i_j_k_l.txt");
  // The items are "dir", "x" and the added name. Had Add split at the slash inside the name, there
  // would be more, and that slash would have stayed a separator.
  EXPECT_EQ(path.GetSegmentCount(), 3) << "an added item is one item, separators and all";
  // Spaces, parentheses and dots are left alone, and so is the separator between two items.
  VCM::CFilePath plain(L"docs/read me (1).txt");
  plain.ReplaceForbiddenChars(L'_');
  EXPECT_EQ(Text(plain), "docs/read me (1).txt");
  EXPECT_FALSE(VCM::CFilePath::IsForbiddenChar(L'é'));
}

TEST(FilePathItemsTest, APathIsASupersetOfItselfAndOfThePathsAboveIt)
{
  const VCM::CFilePath moved(L"/dir/sub");
  // The call reads from the longer path to the shorter: it holds when the argument equals the path
  // or is one of the folders above it.
  EXPECT_TRUE(VCM::CFilePath(L"/dir/sub").IsSupersetOf(moved));
  EXPECT_TRUE(VCM::CFilePath(L"/dir/sub/deeper").IsSupersetOf(moved));
  EXPECT_FALSE(VCM::CFilePath(L"/dir").IsSupersetOf(moved));
  // "/dir/subway" begins with the same characters as "/dir/sub", so a plain text prefix test would
  // wrongly accept it; whole items have to be equal.
  EXPECT_FALSE(VCM::CFilePath(L"/dir/subway").IsSupersetOf(moved));
  EXPECT_FALSE(VCM::CFilePath(L"/other/sub").IsSupersetOf(moved));
  EXPECT_TRUE(VCM::CFilePath(L"/anything").IsSupersetOf(VCM::CFilePath(L"/")));
}

std::vector<std::string> Stored(unsigned int nWorkspaceID, bool bInclude)
{
  VCM::CArray<VCM::CFilePath> aPatterns;
  // A new COptionsConfig for each read, so the patterns must have outlived the object that set
  // them.
  VRO::COptionsConfig().GetConsistencyFilters(nWorkspaceID, bInclude, aPatterns);
  std::vector<std::string> aTexts;
  for (int i = 0; i < aPatterns.GetCount(); ++i)
    aTexts.push_back(aPatterns[i].GeneratePath().utf8_string());
  return aTexts;
}

TEST(FilePathItemsTest, ConsistencyPatternsAreKeptPerWorkspaceAndKind)
{
  TEST::CTempHome tHome;
  VCM::CArray<VCM::CFilePath> aThree;
  aThree.Add(VCM::CFilePath(L"*.c"));
  // The empty pattern is not read back, and it neither ends the list nor leaves a gap: the two
  // after it follow "*.c" directly.
  aThree.Add(VCM::CFilePath(L""));
  aThree.Add(VCM::CFilePath(L"**/test/**"));
  aThree.Add(VCM::CFilePath(L"*.h"));
  VRO::COptionsConfig().SetConsistencyFilters(VRO::COptionsConfig::ALL_WORKSPACES, true, aThree);
  EXPECT_EQ(Stored(VRO::COptionsConfig::ALL_WORKSPACES, true),
            (std::vector<std::string>{"*.c", "**/test/**", "*.h"}));
  EXPECT_TRUE(Stored(VRO::COptionsConfig::ALL_WORKSPACES, false).empty());
  // Workspace 4 reads its own list alone; the patterns set for ALL_WORKSPACES do not show up in
  // it.
  EXPECT_TRUE(Stored(4, true).empty());
  // Fewer patterns later leave no old one behind.
  VCM::CArray<VCM::CFilePath> aOne;
  aOne.Add(VCM::CFilePath(L"*.txt"));
  VRO::COptionsConfig().SetConsistencyFilters(VRO::COptionsConfig::ALL_WORKSPACES, true, aOne);
  VRO::COptionsConfig().SetConsistencyFilters(4, false, aOne);
  EXPECT_EQ(Stored(VRO::COptionsConfig::ALL_WORKSPACES, true), std::vector<std::string>{"*.txt"});
  EXPECT_EQ(Stored(4, false), std::vector<std::string>{"*.txt"});
  EXPECT_TRUE(Stored(4, true).empty());
}

} // namespace
