// The editor's settings: a font for text files kept apart from the one for
// binary files, the line-number choice, the file type's highlighting
// choice, and whether a file is read-only by its owner's write bit.

#include "StreamBytes.h"
#include "TempDir.h"
#include "TempHome.h"
#include "VCMFileAccess.h"
#include "VROMIMEAppConfig.h"
#include "VROOptionsConfig.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace KOLVEX;

TEST(EditorOptions, TextAndBinaryFontsAreStoredApart)
{
  TEST::CTempHome tHome;
  // Recognisable values: when no font is stored, the getter returns false and must leave the
  // caller's font as it was.
  VRO::CFont tFont(93, 92, L"Unchanged", 7);
  EXPECT_FALSE(VRO::COptionsConfig().GetEditorFont(false, tFont));
  EXPECT_EQ(tFont.GetFaceName(), L"Unchanged");
  // Every call goes through a new COptionsConfig, so a value read back cannot come from a field of
  // the object that set it.
  VRO::COptionsConfig().SetEditorFont(false, VRO::CFont(93, 92, L"Text Face", 12));
  // This font differs from the text font in face, style, weight and size, so a mix-up of the two
  // would show.
  VRO::COptionsConfig().SetEditorFont(true, VRO::CFont(90, 90, L"Dump Face", 9));
  VRO::CFont tText;
  VRO::CFont tBinary;
  ASSERT_TRUE(VRO::COptionsConfig().GetEditorFont(false, tText));
  ASSERT_TRUE(VRO::COptionsConfig().GetEditorFont(true, tBinary));
  EXPECT_EQ(tText.GetFaceName(), L"Text Face");
  EXPECT_EQ(tText.GetStyle(), 93);
  EXPECT_EQ(tText.GetWeight(), 92);
  EXPECT_EQ(tText.GetPointSize(), 12);
  EXPECT_EQ(tBinary.GetFaceName(), L"Dump Face");
  EXPECT_EQ(tBinary.GetPointSize(), 9);
}

TEST(EditorOptions, LineNumbersAreOffUntilChosen)
{
  TEST::CTempHome tHome;
  // With nothing stored the getter answers false, which is the default the editor starts from.
  EXPECT_FALSE(VRO::COptionsConfig().GetShowLineNumbersInEditor());
  VRO::COptionsConfig().SetShowLineNumbersInEditor(true);
  EXPECT_TRUE(VRO::COptionsConfig().GetShowLineNumbersInEditor());
}

TEST(EditorOptions, HighlightingChoiceOfAFileType)
{
  TEST::CTempHome tHome;
  VRO::TMIMEAppFilter filter;
  filter.strType = L"text";
  filter.strSubType = L"plain";
  // Preset to a choice other than the one stored below, to show that a failed lookup leaves the
  // variable alone and a successful one overwrites it.
  VRO::TSyntaxHighlighting eChoice = VRO::shPascal;
  EXPECT_FALSE(VRO::CMIMEAppConfig().GetSyntaxHighlighting(filter, eChoice));
  EXPECT_EQ(eChoice, VRO::shPascal);
  EXPECT_TRUE(VRO::CMIMEAppConfig().SetSyntaxHighlighting(filter, VRO::shVB));
  EXPECT_TRUE(VRO::CMIMEAppConfig().GetSyntaxHighlighting(filter, eChoice));
  EXPECT_EQ(eChoice, VRO::shVB);
  // A number cast to the enumeration is checked by the setter, which refuses 8 by returning false.
  EXPECT_FALSE(VRO::CMIMEAppConfig().SetSyntaxHighlighting(filter, static_cast<VRO::TSyntaxHighlighting>(8)));
}

// Root may write any file; the owner's bit decides all the same.
TEST(EditorOptions, ReadOnlyIsTheOwnersWriteBit)
{
  TEST::CTempDir tDir;
  const wxString strPath = tDir.File("f.txt");
  TEST::WriteBytes(strPath, "x");
  // Starts as true, so the false expected below must have been written by the call.
  bool bReadOnly = true;
  EXPECT_TRUE(VCM::CheckFileExists(strPath.wc_str(), &bReadOnly));
  EXPECT_FALSE(bReadOnly);
  // Mode 0444 takes away every write bit, the owner's included, and leaves the file readable.
  ASSERT_EQ(::chmod(strPath.utf8_str(), 0444), 0);
  EXPECT_TRUE(VCM::CheckFileExists(strPath.wc_str(), &bReadOnly));
  EXPECT_TRUE(bReadOnly);
  // Receives the state before the change: the file was read-only, so it becomes true although the
  // file is writable afterwards.
  bool bWas = false;
  EXPECT_TRUE(VCM::MakeFileWritable(strPath.wc_str(), &bWas));
  EXPECT_TRUE(bWas);
  EXPECT_TRUE(VCM::CheckFileExists(strPath.wc_str(), &bReadOnly));
  EXPECT_FALSE(bReadOnly);
  // The return value tells whether the file exists and the flag only whether it is read-only, so a
  // caller must look at both: false in the flag does not mean that there is a file.
  EXPECT_FALSE(VCM::CheckFileExists(tDir.File("missing").wc_str(), &bReadOnly));
  EXPECT_FALSE(bReadOnly);
  EXPECT_FALSE(VCM::CheckFileExists(L"", &bReadOnly));
  // The second argument may be null when the earlier state is of no interest.
  EXPECT_FALSE(VCM::MakeFileWritable(tDir.File("missing").wc_str(), nullptr));
}
