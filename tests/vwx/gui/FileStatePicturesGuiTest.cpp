// The pictures of workspace file and folder rows in a real list: for each
// state, the picture at the image index the row shows is the icon theme's
// document or folder with that state's emblem, compared pixel by pixel
// with the theme's own files, so a cell holding an unrelated picture (a
// shuffle, a network) fails.

#include "GuiHarness.h"
#include "ListViewFixture.h"
#include "MappingFileNodeFixture.h"
#include "VCMFilePath.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VROStream.h"
#include "VRWWSDatabase.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingClientFolderNode.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingDelFolderNode.h"
#include "VWXMappingFileNode.h"
#include "VWXStreamFileNode.h"
#include "VWXStreamFileRules.h"
#include "VWXStreamNodeFactory.h"

#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::RunInFullClient;
using TEST::TScene;

// The names leave out the size folder and the extension, which ThemePicture adds: at size 16 this
// one becomes 16x16/mimetypes/text-x-generic.png under the theme's directory.
const char DOCUMENT[] = "mimetypes/text-x-generic";
const char FOLDER[] = "places/folder";

// Short names for the state flags, which the table of rows combines with |. The sum converts back
// to the uint16_t that the File helper takes.
enum : uint16_t
{
  CO = VRO::TFile::STATE_CHECKED_OUT,
  CH = VRO::TFile::STATE_BEING_CHANGED,
  LO = VRO::TFile::STATE_LOCKED_BY_OTHERS,
  LM = VRO::TFile::STATE_LOCKED_BY_ME,
  OD = VRO::TFile::STATE_OUT_OF_DATE
};

// The theme's picture at that size, as the strips take it: its own size
// when the theme has one, else its 48-pixel picture scaled.
wxImage ThemePicture(const std::string& strName, int nSize)
{
  wxImage tImage;
  const wxString strOwn = wxString::Format("%s/%dx%d/%s.png", KOLVEX_TEST_ICON_THEME_DIR, nSize, nSize, strName);
  if (wxFileExists(strOwn))
    tImage.LoadFile(strOwn, wxBITMAP_TYPE_PNG);
  // This is reached both when the theme has no file of that size and when the file did not load.
  // If the 48-pixel picture fails too, the result is not OK, and Differences reports the picture
  // by name.
  if (!tImage.IsOk())
  {
    tImage.LoadFile(wxString::Format("%s/48x48/%s.png", KOLVEX_TEST_ICON_THEME_DIR, strName), wxBITMAP_TYPE_PNG);
    if (tImage.IsOk())
      tImage.Rescale(nSize, nSize, wxIMAGE_QUALITY_HIGH);
  }
  // Differences asks for the alpha of single pixels, which needs an alpha channel. A picture
  // without one gets it here and counts as opaque, except where it has a mask.
  if (tImage.IsOk() && !tImage.HasAlpha())
    tImage.InitAlpha();
  return tImage;
}

// Allows a difference of 8 in each channel, so 100 and 108 agree but 100 and 109 do not. Alpha is
// not compared; the caller only passes pixels where the theme's picture is opaque.
bool SameColour(const wxImage& a, int ax, int ay, const wxImage& b, int bx, int by)
{
  return std::abs(a.GetRed(ax, ay) - b.GetRed(bx, by)) <= 8 && std::abs(a.GetGreen(ax, ay) - b.GetGreen(bx, by)) <= 8 &&
         std::abs(a.GetBlue(ax, ay) - b.GetBlue(bx, by)) <= 8;
}

// What a state's picture is made of.
struct TPicture
{
  const char* pszBase;
  bool bGrey;
  // Lower right and lower left, at half the size.
  const char* pszEmblem;
  const char* pszLeftEmblem;
};

// Compares the cell with the picture: where an emblem is opaque the cell
// shows the emblem, where no emblem reaches and the base is opaque it shows
// the base. Empty when they agree, else what differs.
std::string Differences(const wxImage& tCell, const TPicture& tPicture)
{
  const int nSize = tCell.GetWidth();
  if (tCell.GetHeight() != nSize)
    return "the cell is not square";
  wxImage tBase = ThemePicture(tPicture.pszBase, nSize);
  if (!tBase.IsOk())
    return std::string("no theme picture ") + tPicture.pszBase;
  // Only the base turns grey. The emblems are compared in their own colours.
  if (tPicture.bGrey)
    tBase = tBase.ConvertToDisabled();
  // In a 16-pixel cell the emblems are 8 pixels wide and start at y 8: the right one covers x 8 to
  // 15, the left one x 0 to 7. Subtracting the half from the size keeps the right one against the
  // edge for odd sizes too.
  const int nHalf = nSize / 2;
  struct TEmblem
  {
    wxImage tImage;
    int x;
  };
  std::vector<TEmblem> aEmblems;
  for (const auto& tPart :
       {std::make_pair(tPicture.pszEmblem, nSize - nHalf), std::make_pair(tPicture.pszLeftEmblem, 0)})
  {
    // A null name means the picture has no emblem in that corner.
    if (tPart.first == nullptr)
      continue;
    const wxImage tEmblem = ThemePicture(tPart.first, nHalf);
    if (!tEmblem.IsOk())
      return std::string("no theme picture ") + tPart.first;
    aEmblems.push_back({tEmblem, tPart.second});
  }
  int nBaseSeen = 0, nBaseDiffer = 0, nEmblemSeen = 0, nEmblemDiffer = 0;
  for (int y = 0; y < nSize; ++y)
    for (int x = 0; x < nSize; ++x)
    {
      bool bCovered = false;
      for (const TEmblem& tEmblem : aEmblems)
      {
        // Turns the cell's position into one inside the emblem. Positions outside it, or where it
        // is fully transparent, leave the base in view.
        const int ex = x - tEmblem.x;
        const int ey = y - (nSize - nHalf);
        if (ex < 0 || ey < 0 || ex >= nHalf || ey >= nHalf || tEmblem.tImage.GetAlpha(ex, ey) == 0)
          continue;
        bCovered = true;
        // A partly transparent emblem pixel shows a blend that equals neither picture, so it
        // counts as covered but is compared with nothing.
        if (tEmblem.tImage.GetAlpha(ex, ey) == 255)
        {
          ++nEmblemSeen;
          nEmblemDiffer += SameColour(tCell, x, y, tEmblem.tImage, ex, ey) ? 0 : 1;
        }
      }
      // Base pixels that are partly transparent are skipped as well, as their colour in the cell
      // depends on what lies behind them.
      if (!bCovered && tBase.GetAlpha(x, y) == 255)
      {
        ++nBaseSeen;
        nBaseDiffer += SameColour(tCell, x, y, tBase, x, y) ? 0 : 1;
      }
    }
  std::string strFaults;
  // At least 20 base pixels must have been compared; otherwise a picture with hardly any opaque
  // pixels would pass without having been checked.
  if (nBaseSeen < 20 || nBaseDiffer > 0)
    strFaults += std::to_string(nBaseDiffer) + " of " + std::to_string(nBaseSeen) + " pixels differ from the base; ";
  // The emblems have their own minimum of 3 pixels. A picture without emblems skips this check,
  // and an emblem that should not be there shows up as pixels differing from the base.
  if (!aEmblems.empty() && (nEmblemSeen < 3 || nEmblemDiffer > 0))
    strFaults +=
      std::to_string(nEmblemDiffer) + " of " + std::to_string(nEmblemSeen) + " pixels differ from the emblems; ";
  return strFaults;
}

using FileStatePicturesGuiTest = TEST::MappingItemFixture;

TEST_F(FileStatePicturesGuiTest, EachRowShowsThePictureOfItsState)
{
  TEST::CGuiHome tHome;
  RunInFullClient([this] {
    // These patterns make main.o and the folder obj the ignored rows; the flag is false for the
    // file pattern and true for the folder one. They are stored before any of the nodes is made.
    m_pWorkspace->GetDB()->AddIgnorePattern(L"*.o", false);
    m_pWorkspace->GetDB()->AddIgnorePattern(L"obj", true);
    struct TRow
    {
      const char* pszState;
      // The table holds plain pointers; aHeld takes ownership of the nodes once the table is
      // built.
      CNode* pNode;
      TPicture tPicture;
      // A stream row, whose state shares its picture with a workspace row.
      bool bStream = false;
    };
    // Builds a workspace file row and, apart from gone.txt, writes the file to disk. By default
    // revision and head are both 5, so a row is behind only when the caller says so, as with 5 and
    // 7.
    auto File = [this](const wchar_t* pszName, uint16_t nState, uint32_t nRevision = 5, uint32_t nHead = 5,
                       const wchar_t* pszLockedBy = L"") {
      // Leaving this one file unwritten is what makes the "missing on disk" row: its record is the
      // same as that of plain.txt but for the name.
      if (std::wstring(pszName) != L"gone.txt")
        WriteFile(wxString(pszName).utf8_string(), 10);
      return new CMappingFileNode(m_pFactory.get(), TEST::FileRecord(nState, nRevision, nHead, pszLockedBy, pszName), 3,
                                  VCM::CFilePath(pszName));
    };
    VRO::TDeletedFile tGoneFile;
    tGoneFile.nID = 9;
    tGoneFile.strName = L"deleted.txt";
    VRO::TDeletedFolder tGoneFolder;
    tGoneFolder.nID = 10;
    tGoneFolder.strName = L"deleted";
    ::mkdir(LocalPath("local").c_str(), 0755);
    ::mkdir(LocalPath("obj").c_str(), 0755);
    WriteFile("notes.txt", 3);
    WriteFile("main.o", 3);
    const char* LOCK = "legacy/changes-prevent";
    const char* EDIT = "legacy/accessories-text-editor";
    VRO::TStream tStream;
    tStream.nID = 4;
    // The stream nodes keep to this factory, and it is declared before aHeld, so it is destroyed
    // after them.
    CStreamNodeFactory tStreams(nullptr, tStream);
    // The expected picture is not always one emblem per flag: a file checked out and out of date
    // shows a single warning, while one checked out and locked shows the lock at the right and the
    // editor at the left. The added file has no flag at all and is told by its revision and head
    // of 0.
    const std::vector<TRow> aRows = {
      {"up to date", File(L"plain.txt", 0), {DOCUMENT, false, nullptr, nullptr}},
      {"missing on disk", File(L"gone.txt", 0), {DOCUMENT, false, "emblems/emblem-unreadable", nullptr}},
      {"out of date", File(L"behind.txt", OD, 5, 7), {DOCUMENT, false, "emblems/emblem-synchronizing", nullptr}},
      {"no head revision (added)", File(L"added.txt", 0, 0, 0), {DOCUMENT, false, "legacy/list-add", nullptr}},
      {"checked out", File(L"out.txt", CH | CO), {DOCUMENT, false, EDIT, nullptr}},
      {"checked out, out of date",
       File(L"conflict.txt", CH | CO | OD, 5, 7),
       {DOCUMENT, false, "legacy/dialog-warning", nullptr}},
      {"locked by others", File(L"theirs.txt", LO, 5, 5, L"bob"), {DOCUMENT, false, LOCK, nullptr}},
      {"checked out and locked", File(L"mine.txt", CH | CO | LM), {DOCUMENT, false, LOCK, EDIT}},
      {"deleted",
       new CMappingDelFileNode(m_pFactory.get(), tGoneFile, 3, VCM::CFilePath(L"deleted.txt")),
       {DOCUMENT, false, "legacy/edit-delete", nullptr}},
      {"local only",
       new CMappingClientFileNode(m_pFactory.get(), VCM::CFilePath(L"notes.txt")),
       {DOCUMENT, false, "legacy/dialog-question", nullptr}},
      {"ignored",
       new CMappingClientFileNode(m_pFactory.get(), VCM::CFilePath(L"main.o")),
       {DOCUMENT, true, nullptr, nullptr}},
      {"deleted folder",
       new CMappingDelFolderNode(m_pFactory.get(), tGoneFolder, 3, VCM::CFilePath(L"deleted")),
       {FOLDER, false, "legacy/edit-delete", nullptr}},
      {"local-only folder",
       new CMappingClientFolderNode(m_pFactory.get(), VCM::CFilePath(L"local")),
       {FOLDER, false, "legacy/dialog-question", nullptr}},
      {"ignored folder",
       new CMappingClientFolderNode(m_pFactory.get(), VCM::CFilePath(L"obj")),
       {FOLDER, true, nullptr, nullptr}},
      {"stream file",
       new CStreamFileNode(&tStreams, TEST::FileRecord(0), VCM::CFilePath(L"stream.txt")),
       {DOCUMENT, false, nullptr, nullptr},
       true},
      {"locked stream file",
       new CStreamFileNode(&tStreams, TEST::FileRecord(CStreamFileRules::STATE_LOCKED, 5, 5, L"bob"),
                           VCM::CFilePath(L"held.txt")),
       {DOCUMENT, false, LOCK, nullptr},
       true},
    };
    // The nodes outlive the scene, which lets them go first.
    std::vector<std::unique_ptr<CNode>> aHeld;
    std::vector<CNode*> aNodes;
    for (const TRow& tRow : aRows)
    {
      aHeld.emplace_back(tRow.pNode);
      aNodes.push_back(tRow.pNode);
    }
    // A list without boxes shows the node image list's cell; one with boxes
    // its pair's cell, the picture beside the box.
    for (const bool bBoxes : {false, true})
    {
      // Each pass makes its own scene and destroys it at the end, while the nodes stay alive in
      // aHeld for the next one.
      TScene s(0, bBoxes);
      s.Show(aNodes);
      TEST::RunTurns(*s.pView);
      ASSERT_EQ(s.pView->GetItemCount(), static_cast<int>(aRows.size()));
      wxImageList* pImages = s.pView->GetImageList(wxIMAGE_LIST_SMALL);
      ASSERT_NE(pImages, nullptr);
      std::vector<int> aIndices;
      for (long nRow = 0; nRow < s.pView->GetItemCount(); ++nRow)
      {
        CNodePtr node = s.pView->GetItemNode(nRow);
        const TRow* pRow = nullptr;
        // Rows are matched by node and not by position, so the check does not depend on the order
        // in which the list shows them.
        for (const TRow& tRow : aRows)
          if (tRow.pNode == node.operator->())
            pRow = &tRow;
        ASSERT_NE(pRow, nullptr) << nRow;
        wxListItem tItem;
        tItem.SetId(nRow);
        tItem.SetMask(wxLIST_MASK_IMAGE);
        ASSERT_TRUE(s.pView->GetItem(tItem)) << pRow->pszState;
        const int nImage = tItem.GetImage();
        ASSERT_GE(nImage, 0) << pRow->pszState;
        ASSERT_LT(nImage, pImages->GetImageCount()) << pRow->pszState;
        // Stream rows share pictures with workspace rows on purpose, so counting them would make
        // the check for duplicates fail.
        if (!pRow->bStream)
          aIndices.push_back(nImage);
        wxImage tCell = pImages->GetBitmap(nImage).ConvertToImage();
        // With boxes a cell holds two squares side by side, the box first. From a cell 32 wide and
        // 16 high this takes the 16 by 16 square at x 16, the square shape Differences requires.
        if (bBoxes)
          tCell = tCell.GetSubImage(wxRect(tCell.GetHeight(), 0, tCell.GetHeight(), tCell.GetHeight()));
        // Comparing with an empty string makes a failure print how many pixels differ.
        EXPECT_EQ(Differences(tCell, pRow->tPicture), "")
          << pRow->pszState << (bBoxes ? " (with boxes)" : "") << ": the row's image " << nImage
          << " is not its state's picture";
      }
      // Each workspace state of the table has a picture of its own.
      std::sort(aIndices.begin(), aIndices.end());
      // adjacent_find sees only equal neighbours, which is why the indices are sorted first;
      // reaching the end means that no index occurs twice.
      EXPECT_EQ(std::adjacent_find(aIndices.begin(), aIndices.end()), aIndices.end()) << "two states share a picture";
    }
  });
}

} // namespace
} // namespace KOLVEX
