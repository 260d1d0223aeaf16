// Which perspective a restored repository context opens, and the title
// that names the context.

#include "VWXReposContextRules.h"

#include <gtest/gtest.h>

#include <string>

namespace KOLVEX {
namespace VWX {
namespace {

// Bits of the feature word as the cases below set them. Bits 1, 19, 20, 22 and 26 offer a
// perspective, while bit 25 works the other way round: set, it takes Administration away.
const unsigned int ISSUES = 1u << 1;
const unsigned int MERGING = 1u << 19;
const unsigned int PROJECTS = 1u << 20;
const unsigned int REPORTS = 1u << 22;
const unsigned int NO_ADMIN = 1u << 25;
const unsigned int MY_TASKS = 1u << 26;

// One row of the table below. The four members from nSavedType to bNewServer are the input in the
// order of TSavedPsp, and nExpected is the perspective that must open.
struct TRestoreCase
{
  const char* pszName;
  // A plain number and not the enumeration, because a saved value may be out of its range, as 42
  // and -3 in the cases are.
  long nSavedType;
  bool bSavedWorkspace;
  unsigned int nFeatures;
  bool bNewServer;
  long nExpected;
};

// Found by googletest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const TRestoreCase& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszName;
}

class RestoredPsp : public ::testing::TestWithParam<TRestoreCase>
{
};

TEST_P(RestoredPsp, OpensTheSavedTypeWhenOfferedElseTheFirstOfTheFallbackOrder)
{
  const TRestoreCase& tCase = GetParam();
  // Filled by position, so a member added to or moved in TSavedPsp must be matched here.
  const CReposContextRules::TSavedPsp tSaved = {tCase.nSavedType, tCase.bSavedWorkspace, tCase.nFeatures,
                                                tCase.bNewServer};
  EXPECT_EQ(CReposContextRules::ChooseRestoredPsp(tSaved), tCase.nExpected);
}

// The fallback tries Projects and then Workspaces. MergingOnANewServerWithoutItsBit has bit 20 but
// not bit 19, so Merging is refused and Projects opens; IssuesWithoutItsBit has only bit 26 and
// gets Workspaces, although My Tasks is on offer. The names become part of the test names and so
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
  Cases, RestoredPsp,
  ::testing::Values(
    TRestoreCase{"WorkspaceWithItsWorkspace", PSP_WORKSPACE, true, PROJECTS, true, PSP_WORKSPACE},
    TRestoreCase{"WorkspaceWithoutOneFallsBackToProjects", PSP_WORKSPACE, false, PROJECTS, true, PSP_PROJECTS},
    TRestoreCase{"WorkspaceWithoutOneNorProjects", PSP_WORKSPACE, false, 0, true, PSP_WORKSPACES},
    // An older server's word carries no rights bits, so Reports and Merging
    // are offered whatever it says.
    TRestoreCase{"ReportsOnAnOldServerWithoutItsBit", PSP_REPORTS, false, 0, false, PSP_REPORTS},
    TRestoreCase{"ReportsOnANewServerWithoutItsBit", PSP_REPORTS, false, 0, true, PSP_WORKSPACES},
    TRestoreCase{"ReportsOnANewServerWithItsBit", PSP_REPORTS, false, REPORTS, true, PSP_REPORTS},
    TRestoreCase{"MergingOnANewServerWithoutItsBit", PSP_MERGING, false, PROJECTS, true, PSP_PROJECTS},
    TRestoreCase{"MergingOnANewServerWithItsBit", PSP_MERGING, false, MERGING, true, PSP_MERGING},
    TRestoreCase{"ProjectsWithoutBit20", PSP_PROJECTS, false, 0, true, PSP_WORKSPACES},
    TRestoreCase{"IssuesWithItsBit", PSP_ISSUES, false, ISSUES, true, PSP_ISSUES},
    TRestoreCase{"IssuesWithoutItsBit", PSP_ISSUES, false, MY_TASKS, true, PSP_WORKSPACES},
    TRestoreCase{"RepositoryWhenOffered", PSP_REPOSITORY, false, 0, true, PSP_REPOSITORY},
    TRestoreCase{"RepositoryHiddenByProjectsWithoutBit27", PSP_REPOSITORY, false, PROJECTS, true, PSP_PROJECTS},
    TRestoreCase{"MyTasksWithItsBit", PSP_MY_TASKS, false, MY_TASKS, true, PSP_MY_TASKS},
    TRestoreCase{"AdministrationOfTheEmptyContext", PSP_ADMINISTRATION, false, 0, false, PSP_ADMINISTRATION},
    TRestoreCase{"AdministrationWhenHidden", PSP_ADMINISTRATION, false, NO_ADMIN, true, PSP_WORKSPACES},
    TRestoreCase{"FloatingIsNeverReopened", PSP_FLOATING_WINDOW, false, PROJECTS, true, PSP_PROJECTS},
    TRestoreCase{"TypeSevenIsNeverReopened", 7, false, 0, true, PSP_WORKSPACES},
    TRestoreCase{"AnUnknownNumber", 42, false, MY_TASKS, true, PSP_WORKSPACES},
    TRestoreCase{"ANegativeNumber", -3, false, 0, true, PSP_WORKSPACES}),
  [](const ::testing::TestParamInfo<TRestoreCase>& tInfo) { return std::string(tInfo.param.pszName); });

TEST(ReposContextTitle, EmptyTextIsTheProductAloneElseTheTextBeforeIt)
{
  EXPECT_EQ(CReposContextRules::FormatTitle(VCM::CString()), VCM::CString(L"Kolvex"));
  EXPECT_EQ(CReposContextRules::FormatTitle(VCM::CString(L"Repository 'demo'")),
            VCM::CString(L"Repository 'demo' - Kolvex"));
  // The text is a value, never a format.
  EXPECT_EQ(CReposContextRules::FormatTitle(VCM::CString(L"100%s %d")), VCM::CString(L"100%s %d - Kolvex"));
}

} // namespace
} // namespace VWX
} // namespace KOLVEX
