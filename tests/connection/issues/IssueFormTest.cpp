// The forms of the issue types, read and written piece by piece, and the
// fields an administrator changes: rights the server checks itself.

#include "IssueFixture.h"

#include "VROIssueFieldEnum.h"
#include "VROIssueTypeEnum.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {
namespace {

using VCM::CString;

class IssueFormTest : public IssueTest
{
protected:
  // Asked of m_tConnection at each call, not kept, so the calls after Connect("B") are made as B.
  VRO::CIssueTypeEnum& Types() { return *m_tConnection->GetIssueTypeEnum(); }
};

TEST_F(IssueFormTest, TheSeedsFormIsBugsAndAFormGoesBackByteForByte)
{
  StartIssues();
  CString strForm;
  ASSERT_EQ(Types().GetXRC(BUG, 0, 0, strForm), 0);
  const std::string strSeed = strForm.ToUTF8String();
  // Position 0, not merely found: the form has to begin with the XML declaration.
  EXPECT_EQ(strSeed.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"), 0u);
  for (const char* pszPart : {"name=\"ID_DIALOG_BUG\"", "<label>Summary:</label>", "name=\"Summary\"",
                              "<label>Severity:</label>", "class=\"wxComboBox\" name=\"Severity\"",
                              "<label>Details:</label>", "wxTE_MULTILINE", "ID_FOREIGN_HISTORY", "ID_FOREIGN_FILES"})
    EXPECT_NE(strSeed.find(pszPart), std::string::npos) << pszPart;
  CString strUnknown = L"kept";
  // The tests tell two refusals apart: 1 for an unknown ID or unacceptable contents, 4 for a user
  // or connection without the right.
  EXPECT_EQ(Types().GetXRC(99, 0, 0, strUnknown), 1);

  // Several pieces, and characters outside the BMP across their seams.
  std::wstring strLong;
  // Each line has 23 characters but 27 bytes in UTF-8, as the emoji takes four and the umlaut two.
  // The loop stops at 8696 lines: 200008 characters, 234792 bytes.
  while (strLong.size() < 200000)
    strLong += L"<label>\U0001F41E bug \u00e4</label>\n";
  ASSERT_EQ(Types().SetXRC(BUG, CString(strLong)), 0);
  CString strBack;
  ASSERT_EQ(Types().GetXRC(BUG, 0, 0, strBack), 0);
  // Compared inside EXPECT_TRUE, so a mismatch does not print both long texts.
  EXPECT_TRUE(strBack.ToUTF8String() == CString(strLong).ToUTF8String());

  // One character more than 1 MiB, 1048577 in all.
  EXPECT_EQ(Types().SetXRC(BUG, CString(std::wstring(1024 * 1024 + 1, L'x'))), 1);
  EXPECT_EQ(Types().SetXRC(99, L"<resource/>"), 1);
  ASSERT_EQ(Types().GetXRC(BUG, 0, 0, strBack), 0);
  EXPECT_TRUE(strBack.ToUTF8String() == CString(strLong).ToUTF8String()) << "refusals leave the form";

  Connect("B");
  // The same form on the same type would be a valid change for A, so only the user decides here;
  // the read that follows shows that B may still fetch the form.
  EXPECT_EQ(Types().SetXRC(BUG, L"<resource/>"), 4);
  ASSERT_EQ(Types().GetXRC(BUG, 0, 0, strBack), 0);
  EXPECT_TRUE(strBack.ToUTF8String() == CString(strLong).ToUTF8String());
}

TEST_F(IssueFormTest, AFieldChangesOnlyWithTheConnectionsBitAndTheIssuesRight)
{
  // Started directly because StartIssues passes no --connection-access; the last test shows the
  // refusal without it.
  Start("A", {"--user-rights", "none", "--connection-access", "0x1100"});
  VRO::CIssueFieldEnum* pFields = m_tConnection->GetIssueFieldEnum();
  VRO::TIssueField field;
  ASSERT_TRUE(pFields->GetByID(SEVERITY, field));
  // GetByID filled the whole field, so everything but the values goes back as it was read.
  field.strValues = L"Low;Medium;High;Critical";
  EXPECT_EQ(pFields->UpdateIssueField(field), 0);
  EXPECT_EQ(StoreCount("SELECT COUNT(*) FROM issue_field WHERE custom_values = 'Low;Medium;High;Critical'"), 1);
  VRO::TIssueField unknown = field;
  // Only the ID differs from the update just accepted, so the 1 is due to the ID alone.
  unknown.nID = 99;
  EXPECT_EQ(pFields->UpdateIssueField(unknown), 1);

  Connect("B");
  field.strValues = L"Low";
  // The enumeration is fetched again, since pFields was taken from the connection before B's.
  EXPECT_EQ(m_tConnection->GetIssueFieldEnum()->UpdateIssueField(field), 4);
  EXPECT_EQ(StoreCount("SELECT COUNT(*) FROM issue_field WHERE custom_values = 'Low'"), 0);
}

// Adds nothing to the fixture, but TEST_F names the suite after the class, so this case runs under
// a name of its own.
class IssueFieldAccessTest : public IssueTest
{
};

TEST_F(IssueFieldAccessTest, WithoutTheConnectionsBitNoFieldChanges)
{
  // A holds every user right here, so the 4 below can only come from the connection's access.
  StartIssues();
  VRO::TIssueField field;
  ASSERT_TRUE(m_tConnection->GetIssueFieldEnum()->GetByID(SUMMARY, field));
  field.strLabel = L"Title";
  EXPECT_EQ(m_tConnection->GetIssueFieldEnum()->UpdateIssueField(field), 4);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
