// The Properties command of a controlled file's node: its sheet over the
// workspace's records, nothing without them.

#include "FileOpenFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "VROFile.h"
#include "VWXFilePropSheet.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CModalDriver;
using TEST::TFileWs;

TEST(FilePropertiesGuiTest, TheSheetShowsTheFileWithTheTypeItsRecordsHold)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingFileNode* pNode = ws.File(L"a.txt");
    // The row's own type text is replaced by the one the workspace keeps.
    VRO::TFile file = pNode->GetFile();
    // This type differs from the one expected below, so a sheet filled from the node's own record
    // would give application/x-stale instead of text/plain.
    file.strMIMEType = L"application/x-stale";
    pNode->UpdateFile(file, pNode->GetPath());
    ASSERT_TRUE(pNode->OnTreeUpdateUI(20164));
    CModalDriver tDriver;
    std::string strTitle;
    std::string strType;
    std::string strPath;
    // The handler runs while OnTreeCmd is still inside the modal sheet, so it copies what it needs
    // into strings that outlive the dialog. A failed ASSERT_NE leaves only this lambda; the checks
    // after the command still run, on empty strings.
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) {
      strTitle = tDialog.GetTitle().utf8_string();
      CFilePropSheet* pSheet = dynamic_cast<CFilePropSheet*>(&tDialog);
      ASSERT_NE(pSheet, nullptr);
      strType = pSheet->GetFile().strMIMEType.ToUTF8String();
      strPath = pSheet->GetPath().GeneratePath().ToUTF8String();
    });
    EXPECT_TRUE(pNode->OnTreeCmd(20164, CPerspectivePtr(&ws.tPerspective)));
    EXPECT_EQ(tDriver.GetEntered().size(), 1u);
    EXPECT_EQ(strTitle, "Properties of 'a.txt'");
    EXPECT_EQ(strType, "text/plain");
    EXPECT_EQ(strPath, "a.txt");
  });
}

TEST(FilePropertiesGuiTest, AFileWithoutWorkspaceRecordsShowsNoSheet)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    VRO::TFile unknown;
    // This record is built by hand and handed straight to the factory, unlike the node that
    // ws.File gives in the test above.
    unknown.nID = 999;
    unknown.strName = L"new.txt";
    CMappingFileNode* pNode = static_cast<CMappingFileNode*>(
      ws.pMapping->GetMappingFileNode(unknown, 0, VCM::CFilePath(L"new.txt"), true));
    CModalDriver tDriver;
    // The command still returns true here, so only the empty list of entered dialogs tells this
    // case from the one that opens a sheet.
    EXPECT_TRUE(pNode->OnTreeCmd(20164, CPerspectivePtr(&ws.tPerspective)));
    EXPECT_TRUE(tDriver.GetEntered().empty());
  });
}

} // namespace
} // namespace KOLVEX
