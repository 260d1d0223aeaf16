// The rights each kind of secured object offers and a new row starts with,
// the checks a permission list passes before it is saved, and the merge
// word the Merge Rules page makes of its boxes: headless, no window.

#include "VDBPermission.h"
#include "VWXPermissionsCtrl.h"
#include "VWXStreamPropSheetMergePathsPg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CPermissionsCtrl;
using VWX::CStreamPropSheetMergePathsPg;

// Copies the names into standard strings in their given order, so that a single EXPECT_EQ compares
// the whole list, order included, and prints it on failure.
std::vector<std::string> Names(VDB::TPermissionType nType)
{
  std::vector<std::string> aNames;
  const VCM::CArray<VCM::CString> aRights = CPermissionsCtrl::RightNames(nType);
  for (int i = 0; i < aRights.GetCount(); ++i)
    aNames.push_back(aRights[i].ToUTF8String());
  return aNames;
}

// The two lists run in parallel: entry i of aNames and entry i of aBits describe the same box.
struct TKind
{
  VDB::TPermissionType nType;
  std::vector<std::string> aNames;
  std::vector<unsigned int> aBits;
};

// The order is part of what is checked and is not numeric: for a file, Rename (0x100) comes before
// Delete (0x10).
TEST(PermissionRightsTest, EachKindOffersItsRightsInTableOrderAndANewRowAllButPermissions)
{
  const TKind aKinds[] = {
    {VDB::ptFile, {"Read", "Edit", "Rename", "Delete", "Permissions"}, {0x2, 0x4, 0x100, 0x10, 0x20}},
    {VDB::ptFolder,
     {"Read", "Add", "Edit", "Rename", "Delete", "Folder Add", "Folder Delete", "Permissions"},
     {0x2, 0x8, 0x4, 0x100, 0x10, 0x40, 0x80, 0x20}},
    {VDB::ptStream,
     {"Read", "Move", "Delete", "Permissions", "Create Shared Folder From", "Modify Shared Folders",
      "Submit without a Task", "Exclude Folders And Files"},
     {0x2, 0x400, 0x10, 0x20, 0x800, 0x1000, 0x2000, 0x4000}},
    {VDB::ptStreamFolder,
     {"Read", "Add", "Move", "Delete", "Folder Add", "Folder Delete", "Permissions", "Create Shared Folder From",
      "Modify Shared Folders", "Submit without a Task", "Exclude Folders And Files"},
     {0x2, 0x8, 0x400, 0x10, 0x40, 0x80, 0x20, 0x800, 0x1000, 0x2000, 0x4000}},
    {VDB::ptReportFolder,
     {"Read", "Add", "Edit", "Delete", "Folder Add", "Folder Delete", "Permissions"},
     {0x2, 0x8, 0x4, 0x10, 0x40, 0x80, 0x20}},
  };
  for (const TKind& tKind : aKinds)
  {
    EXPECT_EQ(Names(tKind.nType), tKind.aNames) << tKind.nType;
    const VCM::CArray<unsigned int> aBits = CPermissionsCtrl::RightBits(tKind.nType);
    // An ASSERT, because the loop uses one index for both lists. If it fails, the remaining kinds
    // are not checked either.
    ASSERT_EQ(static_cast<size_t>(aBits.GetCount()), tKind.aBits.size()) << tKind.nType;
    // Builds the expected default from the bits just compared. For a file that is 0x2 | 0x4 |
    // 0x100 | 0x10 = 0x116, with 0x20 for Permissions left out.
    unsigned int nAllButPermissions = 0;
    for (int i = 0; i < aBits.GetCount(); ++i)
    {
      EXPECT_EQ(aBits[i], tKind.aBits[i]) << tKind.nType << " box " << i;
      if (aBits[i] != VDB::permPermissions)
        nAllButPermissions |= aBits[i];
    }
    EXPECT_EQ(CPermissionsCtrl::DefaultRights(tKind.nType), nAllButPermissions) << tKind.nType;
  }
  // A report folder's new user row, as the permission table gives it.
  EXPECT_EQ(CPermissionsCtrl::DefaultRights(VDB::ptReportFolder), 0xDEu);
  // 0x2 + 0x8 + 0x4 + 0x10 + 0x40 + 0x80 makes 0xDE. The group flag adds 0x1, a bit that no kind
  // above uses for a right, so it marks the row without granting anything.
  EXPECT_EQ(CPermissionsCtrl::DefaultRights(VDB::ptReportFolder) | VDB::permGroup, 0xDFu);
}

// One list of rows and the message it must give. An empty pszWhy means that the list may be saved.
struct TRows
{
  const char* pszWhat;
  bool bInherited;
  std::vector<unsigned int> aMasks;
  const char* pszWhy;
};

// The cases also fix the order of the checks. Inheriting comes first, so an empty inherited list
// passes. A lone 0x4 lacks both Read and Permissions and gets the Read message, so that check
// precedes the one for Permissions. Rows of 0x0 or 0x1 hold no right, so Read is not demanded of
// them.
TEST(PermissionRightsTest, AListIsSavedOnlyWithRowsAllReadingAndOneHoldingPermissions)
{
  const char* const READ = "You must include the 'read' permission rights when including any other rights.";
  const char* const NONE = "You must specify permissions for one or more users/groups.";
  const char* const NOBODY = "One or more users/groups must have permission rights.";
  const TRows aCases[] = {
    {"inherited, whatever it holds", true, {}, ""},
    {"an own list without rows", false, {}, NONE},
    {"Read and Permissions", false, {0x22}, ""},
    {"a group row with Read and Permissions", false, {0x23}, ""},
    {"Edit without Read", false, {0x4}, READ},
    {"a good row, then Edit without Read", false, {0x22, 0x4}, READ},
    {"Edit without Read, then a good row", false, {0x4, 0x22}, READ},
    {"a row without rights beside a good one", false, {0x22, 0x0}, ""},
    {"a group row with nothing but its flag", false, {0x22, 0x1}, ""},
    {"Read alone everywhere", false, {0x2, 0x3}, NOBODY},
  };
  for (const TRows& tCase : aCases)
  {
    VCM::CArray<unsigned int> aMasks;
    for (unsigned int nMask : tCase.aMasks)
      aMasks.Add(nMask);
    EXPECT_EQ(CPermissionsCtrl::CheckRows(tCase.bInherited, aMasks).ToUTF8String(), tCase.pszWhy) << tCase.pszWhat;
  }
}

// The position in abTicked decides which box is meant, in the order given at the head of the
// cases.
struct TBoxes
{
  const char* pszWhat;
  bool abTicked[CStreamPropSheetMergePathsPg::BOX_COUNT];
  unsigned int nWord;
};

// The rules count 2 and 4, their automatic flags 8 and 64, their pending flags 16 and 128. Both
// rules automatic make 2 + 8 + 4 + 64 = 78. Inheriting gives 1 and drops the rest, so the second
// case is 1 and not 79. In the last case the flag 8 falls away with its unticked rule, leaving 4 +
// 64 = 68.
TEST(PermissionRightsTest, TheMergeWordCountsARulesFlagsOnlyWithTheRule)
{
  // inherit, parent to child, its automatic, its pending, child to parent,
  // its automatic, its pending
  const TBoxes aCases[] = {
    {"nothing", {false, false, false, false, false, false, false}, 0},
    {"inheriting, whatever else is ticked", {true, true, true, false, true, true, false}, 1},
    {"both rules automatic", {false, true, true, false, true, true, false}, 78},
    {"both rules pending", {false, true, false, true, true, false, true}, 2 + 16 + 4 + 128},
    {"parent to child alone", {false, true, false, false, false, false, false}, 2},
    {"flags of rules not ticked", {false, false, true, true, false, true, true}, 0},
    {"child to parent automatic, parent to child's flags alone", {false, false, true, false, true, true, false}, 68},
  };
  for (const TBoxes& tCase : aCases)
    EXPECT_EQ(CStreamPropSheetMergePathsPg::ComposeWord(tCase.abTicked), tCase.nWord) << tCase.pszWhat;
}

} // namespace
} // namespace KOLVEX
