// The image diff in a diff panel: which pairs it takes, copies of versions
// given as streams, what each side shows at each zoom step, a side that
// stops decoding, the cap on picture sizes, the sash and where its
// commands and close requests go.

#include "ImagePictures.h"
#include "LogRecorder.h"
#include "TextDiffFixture.h"
#include "VFHMemReadStream.h"
#include "VWXApplication.h"
#include "VWXDiff.h"
#include "VWXDiffHeaderCtrl.h"
#include "VWXImageDiffCtrl.h"
#include "VWXImageDiffWnd.h"
#include "VWXImageEditorCtrl.h"
#include "VWXTextCtrl.h"
#include "VWXTextDiffCtrl.h"
#include "VWXTextDiffWnd.h"
#include "VWXToolbar.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CImageDiffCtrl;
using VWX::CImageEditorCtrl;

// Fills a diff panel with pairs of versions, made as PNG or text bytes and handed over as files or
// as streams, and checks which inner window the panel chooses and what it shows. Tests describe
// their two sides as TSide values and pass them to Fill, which makes the panel or populates the
// present one again. They then read the sides through Left and Right, mostly by counting pixels of
// a pure colour in a capture, and zoom by sending commands. The streams and their bytes belong to
// the fixture, because the panel gets only pointers to them.
const int ZOOM_IN = CImageEditorCtrl::ID_ZOOM_IN;
const int ZOOM_OUT = CImageEditorCtrl::ID_ZOOM_OUT;

// The size of the crafted file: no other PNG loaded has it.
const wxFileOffset CRAFTED_SIZE = 1024;

// Counts the load calls it sees in place of the stock PNG handler: all of
// them, and those of the crafted file.
class CCountingPNGHandler : public wxPNGHandler
{
public:
  // Keeps references to the counters, so their owner has to outlive the handler.
  CCountingPNGHandler(int& nLoads, int& nCraftedLoads) : m_nLoads(nLoads), m_nCraftedLoads(nCraftedLoads)
  {
    // A name different from the stock handler's lets CCountingPNG remove exactly this one by name.
    SetName(L"Counting PNG");
  }
  bool LoadFile(wxImage* pImage, wxInputStream& stream, bool bVerbose, int nIndex) override
  {
    ++m_nLoads;
    // The crafted file is recognised by its length alone. The load is still passed on to the base
    // class, so ordinary pictures decode as usual.
    if (stream.GetLength() == CRAFTED_SIZE)
      ++m_nCraftedLoads;
    return wxPNGHandler::LoadFile(pImage, stream, bVerbose, nIndex);
  }

private:
  int& m_nLoads;
  int& m_nCraftedLoads;
};

// The toolkit takes one handler per type: the stock PNG handler makes way
// for the counting one while this lives.
class CCountingPNG
{
public:
  CCountingPNG()
  {
    // The stock handler has to go first, since an insert for a type already present is refused.
    // The toolkit owns its handlers and deletes them on removal, which is why they are created
    // with new here and not deleted.
    wxImage::RemoveHandler(wxImage::FindHandler(wxBITMAP_TYPE_PNG)->GetName());
    wxImage::InsertHandler(new CCountingPNGHandler(nLoads, nCraftedLoads));
  }
  ~CCountingPNG()
  {
    wxImage::RemoveHandler(L"Counting PNG");
    wxImage::InsertHandler(new wxPNGHandler);
  }
  // The registered handler refers to this object's own counters, and a copy's destructor would
  // swap the handlers a second time.
  CCountingPNG(const CCountingPNG&) = delete;
  CCountingPNG& operator=(const CCountingPNG&) = delete;

  int nLoads = 0;
  int nCraftedLoads = 0;
};

// Lists the files lying directly in the application's temporary directory, without descending into
// subdirectories. Tests take one listing before a fill and compare it with a later one, so files
// left there by others do not matter.
std::set<wxString> TempFiles()
{
  std::set<wxString> aFiles;
  wxArrayString aNames;
  wxDir::GetAllFiles(VWX::CApplication::GetInstance()->GetTempDirPath(), &aNames, wxEmptyString, wxDIR_FILES);
  aFiles.insert(aNames.begin(), aNames.end());
  return aFiles;
}

// Reads in binary mode so that the bytes can be compared with a stream's. A file that cannot be
// opened gives an empty string, which matches no PNG.
std::string ReadAll(const wxString& strPath)
{
  wxFFile file(strPath, L"rb");
  std::string strBytes(file.IsOpened() ? file.Length() : 0, '\0');
  if (!strBytes.empty())
    file.Read(&strBytes[0], strBytes.size());
  return strBytes;
}

class ImageDiffTest : public TEST::CTextDiffFixture
{
protected:
  // The version is given by the stream when bStream is set, else by the
  // path; an empty text is no version at all.
  struct TSide
  {
    std::string strBytes;
    std::string strName;
    bool bStream;
  };

  void TearDown() override
  {
    // The panel was filled from raw stream pointers, so it is closed before the streams are
    // destroyed.
    CloseDiff();
    m_aStreams.clear();
    TEST::CTextDiffFixture::TearDown();
  }

  static TSide Png(const char* pszName, int nWidth, int nHeight, const wxColour& colour, bool bStream = false)
  {
    // Encodes a picture of one single colour, so the number of pixels of that colour in a capture
    // equals the area shown.
    return TSide{TEST::PNGBytes(TEST::Picture(nWidth, nHeight, colour)), pszName, bStream};
  }
  static TSide Text(const char* pszName, const std::string& strText, bool bStream = false)
  {
    return TSide{strText, pszName, bStream};
  }
  // An empty text marked as a stream makes Stream return null and PathOf return an empty path, so
  // the panel gets neither.
  static TSide Nothing() { return TSide{std::string(), std::string(), true}; }

  // Streams deliver their record's encoding, UTF-8: what a version of a
  // text file type arrives with.
  VFH::CReadStream* Stream(const TSide& tSide)
  {
    if (!tSide.bStream || tSide.strBytes.empty())
      return nullptr;
    // The stream is given the address of these bytes. Each string has its own heap object so that
    // the address holds when the vector grows; short strings stored directly in the vector could
    // move their characters.
    m_aBlocks.push_back(std::make_unique<std::string>(tSide.strBytes));
    m_aStreams.push_back(std::make_unique<VFH::CMemReadStream>(m_aBlocks.back()->data(), tSide.strBytes.size(), false));
    m_aStreams.back()->SetEncoding(VFH::encUTF8, VFH::encWide);
    return m_aStreams.back().get();
  }
  VCM::CString PathOf(const TSide& tSide)
  {
    // For a version given by path it is the empty name that means no version. Otherwise the bytes
    // are written to a file of that name and its path is returned.
    if (tSide.bStream || tSide.strName.empty())
      return VCM::CString();
    return VCM::CString(Write(tSide.strName, tSide.strBytes));
  }

  // A new panel, or the current one filled again.
  VWX::CDiff* Fill(const TSide& tLeft, const TSide& tRight, const VWX::CDiffHeaders& headers = Headers())
  {
    // At most one of stream and path is set for a side: Stream returns null for a path version,
    // and PathOf returns an empty path for a stream version.
    VFH::CReadStream* pLeft = Stream(tLeft);
    VFH::CReadStream* pRight = Stream(tRight);
    const VCM::CString strLeft = PathOf(tLeft);
    const VCM::CString strRight = PathOf(tRight);
    if (m_pDiff == nullptr)
    {
      m_pDiff = new VWX::CDiff(m_pDiffHost, nullptr, pLeft, strLeft, pRight, strRight, Type(), Type(), headers, false, 0);
      m_pDiff->SetSize(m_pDiffHost->GetClientSize());
    }
    else
      m_pDiff->Populate(nullptr, pLeft, strLeft, pRight, strRight, Type(), Type(), headers, 0);
    m_pDiff->Show(true);
    Settle();
    return m_pDiff;
  }

  // Null without a panel and also when the panel shows a text diff, so it tells whether an image
  // diff is present.
  CImageDiffCtrl* DiffCtrl() const
  {
    return m_pDiff != nullptr && m_pDiff->GetImageDiffWnd() != nullptr ? m_pDiff->GetImageDiffWnd()->GetDiffCtrl()
                                                                         : nullptr;
  }
  // Left, Right and Handler dereference DiffCtrl without a check. Tests assert that it is not null
  // before they use them.
  CImageEditorCtrl* Left() const { return DiffCtrl()->GetImageCtrl1(); }
  CImageEditorCtrl* Right() const { return DiffCtrl()->GetImageCtrl2(); }
  wxEvtHandler* Handler() const { return DiffCtrl()->GetEventHandler(); }
  // The text lines a side of the text diff shows, without the rows that
  // stand for the other side's lines.
  std::vector<wxString> SideLines(const wchar_t* pszSide) const
  {
    std::vector<wxString> aLines;
    // Filler rows are recognised by their empty text, so a blank line of the version itself would
    // be left out too. The texts compared this way have no blank lines.
    for (unsigned int i = 0; i < Ctrl()->GetNumberOfLines(); ++i)
      if (!Ctrl()->GetLineText(i, pszSide).empty())
        aLines.push_back(Ctrl()->GetLineText(i, pszSide));
    return aLines;
  }
  // Counts the panel's direct children, so an old inner window left behind by a refill shows up as
  // a second one.
  int InnerWindows() const { return static_cast<int>(m_pDiff->GetChildren().GetCount()); }

  std::vector<std::unique_ptr<std::string>> m_aBlocks;
  std::vector<std::unique_ptr<VFH::CMemReadStream>> m_aStreams;
};

struct TDecisionCase
{
  const char* pszName;
  bool bLeftPng;
  bool bLeftStream;
  bool bRightPng;
  bool bRightStream;
  // True expects the image diff window, false the text diff window in its place.
  bool bImageDiff;
  // With an image diff: whether each side shows a picture.
  bool bLeftPicture;
  bool bRightPicture;
};

// In the table the left version decides, unless it is a stream and the right one is a path. So
// "text path + png path" gives a text diff, while "text stream + png path" gives an image diff
// with an empty left side.
TEST_F(ImageDiffTest, TheVersionLoadedFirstDecidesAndFailedLoadsLogNothing)
{
  const std::vector<TDecisionCase> aCases = {
    {"png path + text path", true, false, false, false, true, true, false},
    {"text path + png path", false, false, true, false, false, false, false},
    {"png stream + png path", true, true, true, false, true, true, true},
    {"text stream + png path", false, true, true, false, true, false, true},
    {"png path + png stream", true, false, true, true, true, true, true},
    {"png stream + text stream", true, true, false, true, true, true, false},
    {"text stream + png stream", false, true, true, true, false, false, false},
  };
  // Records across all the cases, so one check after the loop covers every load that failed.
  TEST::CLogRecorder tLog;
  for (const TDecisionCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    const TSide tLeft = tCase.bLeftPng ? Png("left.png", 100, 40, TEST::PURE_RED, tCase.bLeftStream)
                                       : Text("left.txt", "one\ntwo\n", tCase.bLeftStream);
    const TSide tRight = tCase.bRightPng ? Png("right.png", 60, 60, TEST::PURE_BLUE, tCase.bRightStream)
                                         : Text("right.txt", "one\nthree\n", tCase.bRightStream);
    Fill(tLeft, tRight);
    EXPECT_EQ(m_pDiff->GetImageDiffWnd() != nullptr, tCase.bImageDiff);
    EXPECT_EQ(m_pDiff->GetTextDiffWnd() != nullptr, !tCase.bImageDiff);
    // EXPECT does not stop the test, and Left and Right would dereference a null control, hence
    // the second condition.
    if (tCase.bImageDiff && DiffCtrl() != nullptr)
    {
      EXPECT_EQ(Left()->HasPicture(), tCase.bLeftPicture);
      EXPECT_EQ(Right()->HasPicture(), tCase.bRightPicture);
    }
    // Closing the panel here keeps one case's inner window from influencing the next.
    CloseDiff();
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(tLog.GetRecords().empty()) << tLog.GetRecords().front().second;
}

TEST_F(ImageDiffTest, WithoutAnyVersionAPathIsMadeButNoFileWritten)
{
  const std::set<wxString> aBefore = TempFiles();
  // With null streams and empty paths on both sides the panel falls back to the text diff, and the
  // temporary directory has to list the same files as before.
  Fill(Nothing(), Nothing());
  EXPECT_NE(m_pDiff->GetTextDiffWnd(), nullptr);
  EXPECT_EQ(TempFiles(), aBefore);
}

TEST_F(ImageDiffTest, RefillsKeepOneInnerWindowAndReuseTheImageDiff)
{
  Fill(Png("a.png", 10, 10, TEST::PURE_RED), Png("b.png", 10, 10, TEST::PURE_BLUE));
  VWX::CImageDiffWnd* pFirst = m_pDiff->GetImageDiffWnd();
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(InnerWindows(), 1);
  Fill(Text("a.txt", "a\n"), Text("b.txt", "b\n"));
  EXPECT_EQ(m_pDiff->GetImageDiffWnd(), nullptr);
  EXPECT_NE(m_pDiff->GetTextDiffWnd(), nullptr);
  EXPECT_EQ(InnerWindows(), 1);
  // Going through a text diff took the first image window away. The new one is not compared with
  // pFirst, since a later window may be given the same address.
  Fill(Png("a.png", 10, 10, TEST::PURE_RED), Png("b.png", 10, 10, TEST::PURE_BLUE));
  VWX::CImageDiffWnd* pSecond = m_pDiff->GetImageDiffWnd();
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(m_pDiff->GetTextDiffWnd(), nullptr);
  EXPECT_EQ(InnerWindows(), 1);
  Fill(Png("c.png", 20, 20, TEST::PURE_RED), Png("d.png", 20, 20, TEST::PURE_BLUE));
  // From image diff to image diff the window is kept and only its pictures change, so here the
  // pointer has to be the same.
  EXPECT_EQ(m_pDiff->GetImageDiffWnd(), pSecond);
  EXPECT_EQ(InnerWindows(), 1);
}

TEST_F(ImageDiffTest, AStreamCopyHoldsTheStoredBytesAndTheStreamIsReadWholeAfterIt)
{
  for (int nSide = 0; nSide < 2; ++nSide)
  {
    SCOPED_TRACE(nSide == 0 ? "left" : "right");
    const TSide tPng = Png("", 100, 40, TEST::PURE_RED, true);
    const TSide tOther = Text("", "text\n", true);
    const std::set<wxString> aBefore = TempFiles();
    // Of two streams the left one decides, so testing the right side needs a picture on the left
    // as well. That one is blue, which leaves red to the side under test, while the left pass can
    // have plain text opposite.
    Fill(nSide == 0 ? tPng : Png("", 100, 40, TEST::PURE_BLUE, true), nSide == 0 ? tOther : tPng);
    ASSERT_NE(DiffCtrl(), nullptr);
    CImageEditorCtrl* pView = nSide == 0 ? Left() : Right();
    // 100 x 40 pixels at full size give 4000.
    EXPECT_EQ(TEST::CountColour(TEST::Capture(pView), TEST::PURE_RED), 4000);
    // Each copy is a file of its own, holding exactly the stream's bytes.
    bool bFound = false;
    // Searched while the panel is still open. Only files missing from the earlier listing count,
    // and the bytes have to match in full, so a copy cut short or converted would not be found.
    for (const wxString& strFile : TempFiles())
      if (aBefore.count(strFile) == 0 && ReadAll(strFile) == tPng.strBytes)
        bFound = true;
    EXPECT_TRUE(bFound);
    CloseDiff();
  }
  // Two text streams end in the text diff. All three lines have to come out on both sides, the
  // first included, which shows that trying them as pictures did not use up the streams.
  Fill(Text("", "alpha\nbeta\ngamma\n", true), Text("", "alpha\nBETA\ngamma\n", true));
  ASSERT_NE(Ctrl(), nullptr);
  EXPECT_EQ(SideLines(VWX::DIFFWND_LEFT), (std::vector<wxString>{L"alpha", L"beta", L"gamma"}));
  EXPECT_EQ(SideLines(VWX::DIFFWND_RIGHT), (std::vector<wxString>{L"alpha", L"BETA", L"gamma"}));
}

TEST_F(ImageDiffTest, EachSideShowsItsPictureCentredAtEveryZoom)
{
  Fill(Png("red.png", 100, 40, TEST::PURE_RED), Png("blue.png", 60, 60, TEST::PURE_BLUE));
  ASSERT_NE(DiffCtrl(), nullptr);
  const wxSize tLeftClient = Left()->GetClientSize();
  const wxSize tRightClient = Right()->GetClientSize();
  wxImage left = TEST::Capture(Left());
  wxImage right = TEST::Capture(Right());
  // At full size the areas are 100 x 40 = 4000 and 60 x 60 = 3600. The bounds checked next add
  // that the picture lies in one piece in the middle of its pane.
  EXPECT_EQ(TEST::CountColour(left, TEST::PURE_RED), 4000);
  EXPECT_EQ(TEST::CountColour(right, TEST::PURE_BLUE), 3600);
  EXPECT_EQ(TEST::ColourBounds(left, TEST::PURE_RED),
            wxRect((tLeftClient.x - 100) / 2, (tLeftClient.y - 40) / 2, 100, 40));
  EXPECT_EQ(TEST::ColourBounds(right, TEST::PURE_BLUE),
            wxRect((tRightClient.x - 60) / 2, (tRightClient.y - 60) / 2, 60, 60));

  // One command doubles both sides: 200 x 80 = 16000 and 120 x 120 = 14400 pixels.
  TEST::SendCommand(Handler(), ZOOM_IN);
  EXPECT_EQ(TEST::CountColour(TEST::Capture(Left()), TEST::PURE_RED), 16000);
  EXPECT_EQ(TEST::CountColour(TEST::Capture(Right()), TEST::PURE_BLUE), 14400);

  // Filling again returns to level 4, which is full size, so the four steps out start from the
  // original sizes and not from the doubled ones.
  Fill(Png("red.png", 100, 40, TEST::PURE_RED), Png("blue.png", 60, 60, TEST::PURE_BLUE));
  EXPECT_EQ(Left()->GetZoomLevel(), 4);
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_TRUE(TEST::IsEnabled(Handler(), ZOOM_OUT)) << i;
    TEST::SendCommand(Handler(), ZOOM_OUT);
  }
  // The left side goes 50x20, 25x10, 12x5, 6x2, which is 12 pixels; the right goes 30, 15, 7, 3
  // square, which is 9. Both are then at level 0, where zooming out ends.
  EXPECT_EQ(TEST::CountColour(TEST::Capture(Left()), TEST::PURE_RED), 12);
  EXPECT_EQ(TEST::CountColour(TEST::Capture(Right()), TEST::PURE_BLUE), 9);
  EXPECT_FALSE(TEST::IsEnabled(Handler(), ZOOM_OUT));
  EXPECT_TRUE(TEST::IsEnabled(Handler(), ZOOM_IN));
}

TEST_F(ImageDiffTest, HalvingRoundsDownAndDoublingDoesNotBringTheFractionBack)
{
  Fill(Png("odd.png", 101, 41, TEST::PURE_RED), Png("blue.png", 60, 60, TEST::PURE_BLUE));
  ASSERT_NE(DiffCtrl(), nullptr);
  TEST::SendCommand(Handler(), ZOOM_OUT);
  // 101x41 halves to 50x20, which is 1000 pixels. Doubling starts from that size and gives 100x40,
  // not the 101x41 of the file.
  EXPECT_EQ(TEST::CountColour(TEST::Capture(Left()), TEST::PURE_RED), 1000);
  TEST::SendCommand(Handler(), ZOOM_IN);
  EXPECT_EQ(TEST::CountColour(TEST::Capture(Left()), TEST::PURE_RED), 4000);
  EXPECT_EQ(Left()->GetShownSize(), wxSize(100, 40));
}

TEST_F(ImageDiffTest, ASideThatCannotHalveStaysWhileTheOtherGoesOn)
{
  Fill(Png("small.png", 3, 3, TEST::PURE_RED), Png("big.png", 100, 100, TEST::PURE_BLUE));
  ASSERT_NE(DiffCtrl(), nullptr);
  for (int i = 0; i < 4; ++i)
    TEST::SendCommand(Handler(), ZOOM_OUT);
  // The 3x3 picture becomes 1x1 in one step and refuses the other three, so its level stays at 3.
  // The 100x100 one goes 50, 25, 12, 6 and reaches level 0.
  EXPECT_EQ(Left()->GetShownSize(), wxSize(1, 1));
  EXPECT_EQ(Left()->GetZoomLevel(), 3);
  EXPECT_EQ(Right()->GetShownSize(), wxSize(6, 6));
  EXPECT_EQ(Right()->GetZoomLevel(), 0);
  // The right side's level 0 is enough to turn the command off, although the left one is still at
  // 3.
  EXPECT_FALSE(TEST::IsEnabled(Handler(), ZOOM_OUT));
  EXPECT_TRUE(TEST::IsEnabled(Handler(), ZOOM_IN));
}

TEST_F(ImageDiffTest, ASideThatStopsDecodingShowsAWhitePaneUnderItsNewHeader)
{
  Fill(Png("left.png", 100, 40, TEST::PURE_RED), Png("right.png", 60, 60, TEST::PURE_BLUE),
       Headers(L"left rev 1", L"right rev 1"));
  ASSERT_NE(DiffCtrl(), nullptr);
  ASSERT_EQ(TEST::CountColour(TEST::Capture(Right()), TEST::PURE_BLUE), 3600);
  TEST::CLogRecorder tLog;
  // The left picture is loaded first and still decodes, so the image diff stays and only the right
  // side loses its picture. The name ends in .png, but the content is text.
  Fill(Png("left.png", 100, 40, TEST::PURE_RED), Text("right.png", "no longer a picture\n"),
       Headers(L"left rev 2", L"right rev 2"));
  const wxImage right = TEST::Capture(Right());
  // Every pixel of the pane is white, so nothing of the earlier blue picture is left.
  EXPECT_EQ(TEST::CountColour(right, *wxWHITE), right.GetWidth() * right.GetHeight());
  EXPECT_EQ(DiffCtrl()->GetHeaderCtrl2()->GetLabelCtrl()->GetLabel(), L"right rev 2");
  EXPECT_EQ(DiffCtrl()->GetHeaderCtrl1()->GetLabelCtrl()->GetLabel(), L"left rev 2");
  EXPECT_TRUE(TEST::IsEnabled(Handler(), ZOOM_IN));
  TEST::SendCommand(Handler(), ZOOM_IN);
  TEST::SendCommand(Handler(), ZOOM_IN);
  // Two doublings take 100x40 to 400x160. The side without a picture ignores the steps and stays
  // at level 4.
  EXPECT_EQ(Left()->GetShownSize(), wxSize(400, 160));
  EXPECT_EQ(Right()->GetZoomLevel(), 4);
  // The left side is at level 6, so six steps bring it to 0 and the last two have to change
  // nothing.
  for (int i = 0; i < 8; ++i)
    TEST::SendCommand(Handler(), ZOOM_OUT);
  EXPECT_EQ(Left()->GetZoomLevel(), 0);
  EXPECT_FALSE(TEST::IsEnabled(Handler(), ZOOM_OUT));
  EXPECT_EQ(TEST::CountColour(TEST::Capture(Right()), TEST::PURE_BLUE), 0);
  EXPECT_TRUE(tLog.GetRecords().empty());
}

TEST_F(ImageDiffTest, APictureAtTheCapStopsZoomInOnBothSides)
{
  Fill(Png("large.png", 4000, 3000, TEST::PURE_RED), Png("small.png", 10, 10, TEST::PURE_BLUE));
  ASSERT_NE(DiffCtrl(), nullptr);
  TEST::SendCommand(Handler(), ZOOM_IN);
  // 4000x3000 may double once, to level 5. Another doubling to 16000x12000 is over the cap, and
  // the large side alone turns the command off for both.
  EXPECT_EQ(Left()->GetShownSize(), wxSize(8000, 6000));
  EXPECT_EQ(Left()->GetZoomLevel(), 5);
  EXPECT_FALSE(TEST::IsEnabled(Handler(), ZOOM_IN));
  // Sent by hand all the same: the large side stays, the other may not
  // run away from it either.
  TEST::SendCommand(Left()->GetEventHandler(), ZOOM_IN);
  EXPECT_EQ(Left()->GetShownSize(), wxSize(8000, 6000));
  EXPECT_EQ(Left()->GetZoomLevel(), 5);
}

TEST_F(ImageDiffTest, AHeaderStatingAHugeSizeIsNeverDecoded)
{
  // Has to be in place before the first fill, or loads would go uncounted.
  CCountingPNG tCounting;
  const TSide tCrafted{TEST::CraftedPNGHeader(20000, 20000), "huge.png", false};
  // As the left path the crafted file decides, and being refused it leads to the text diff.
  Fill(tCrafted, Png("right.png", 10, 10, TEST::PURE_BLUE));
  EXPECT_NE(m_pDiff->GetTextDiffWnd(), nullptr);
  CloseDiff();
  // Taken after the first fill, so that only warnings from the second one are counted.
  const size_t nWarningsBefore = m_pMessages->Warnings().size();
  // Now the left picture decides, so the image diff comes up and the refused file leaves an empty
  // right side together with a warning.
  Fill(Png("left.png", 10, 10, TEST::PURE_RED), tCrafted);
  ASSERT_NE(DiffCtrl(), nullptr);
  EXPECT_FALSE(Right()->HasPicture());
  const std::vector<std::string>& aWarnings = m_pMessages->Warnings();
  ASSERT_EQ(aWarnings.size(), nWarningsBefore + 1);
  EXPECT_EQ(aWarnings.back(),
            "The image '" + m_tFiles.File("huge.png") + "' is too large to show (20000 x 20000 pixels).");
  // The pictures shown went through it; the huge one never did.
  EXPECT_GT(tCounting.nLoads, 0);
  EXPECT_EQ(tCounting.nCraftedLoads, 0);
}

TEST_F(ImageDiffTest, TheSashReturnsToTheMiddleAndNeitherPaneGetsNarrowerThanItsMinimum)
{
  Fill(Png("left.png", 10, 10, TEST::PURE_RED), Png("right.png", 10, 10, TEST::PURE_BLUE));
  ASSERT_NE(DiffCtrl(), nullptr);
  wxSplitterWindow* pSplitter = DiffCtrl()->GetSplitter();
  EXPECT_EQ(pSplitter->GetName(), "splitter");
  EXPECT_EQ(pSplitter->GetSashPosition(), DiffCtrl()->GetClientSize().x / 2);

  // A position of 10 is moved up to the 100 pixels the left pane keeps. On the right, the sash's
  // own width has to fit in addition to the 100 pixels of that pane.
  pSplitter->SetSashPosition(10);
  EXPECT_EQ(pSplitter->GetSashPosition(), 100);
  pSplitter->SetSashPosition(pSplitter->GetClientSize().x - 10);
  EXPECT_LE(pSplitter->GetSashPosition(), pSplitter->GetClientSize().x - 100 - pSplitter->GetSashSize());

  pSplitter->SetSashPosition(150);
  // A size event that brings no new size must leave a sash the user has moved where it is; the
  // real resize below puts it back in the middle.
  wxSizeEvent tSame(DiffCtrl()->GetSize(), DiffCtrl()->GetId());
  tSame.SetEventObject(DiffCtrl());
  DiffCtrl()->GetEventHandler()->ProcessEvent(tSame);
  EXPECT_EQ(pSplitter->GetSashPosition(), 150);

  m_pDiff->SetSize(wxSize(701, 400));
  Settle();
  EXPECT_EQ(pSplitter->GetSashPosition(), DiffCtrl()->GetClientSize().x / 2);

  // Moves the sash and changes the zoom first, so that the refill has both to reset.
  pSplitter->SetSashPosition(150);
  TEST::SendCommand(Handler(), ZOOM_IN);
  Fill(Png("left.png", 10, 10, TEST::PURE_RED), Png("right.png", 10, 10, TEST::PURE_BLUE),
       Headers(L"new left", L"new right"));
  EXPECT_EQ(pSplitter->GetSashPosition(), DiffCtrl()->GetClientSize().x / 2);
  EXPECT_EQ(Left()->GetZoomLevel(), 4);
  EXPECT_EQ(Right()->GetZoomLevel(), 4);
  EXPECT_EQ(DiffCtrl()->GetHeaderCtrl1()->GetLabelCtrl()->GetLabel(), L"new left");
  EXPECT_EQ(DiffCtrl()->GetHeaderCtrl2()->GetLabelCtrl()->GetLabel(), L"new right");
}

TEST_F(ImageDiffTest, ACloseRequestAsksTheWindowToCloseWithoutForcing)
{
  Fill(Png("left.png", 10, 10, TEST::PURE_RED), Png("right.png", 10, 10, TEST::PURE_BLUE));
  ASSERT_NE(DiffCtrl(), nullptr);
  int nCloses = 0;
  bool bCouldVeto = false;
  // The handler does not skip the event and vetoes it, so the window stays open after the request.
  m_pDiff->GetImageDiffWnd()->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    ++nCloses;
    bCouldVeto = event.CanVeto();
    event.Veto();
  });
  // The control is closed by force, yet the request that reaches its window has to be one that can
  // be vetoed.
  DiffCtrl()->Close(true);
  EXPECT_EQ(nCloses, 1);
  EXPECT_TRUE(bCouldVeto);
}

TEST_F(ImageDiffTest, TheToolbarHasTheZoomToolsAndSendsThemToBothSides)
{
  Fill(Png("left.png", 10, 10, TEST::PURE_RED), Png("right.png", 20, 20, TEST::PURE_BLUE));
  ASSERT_NE(DiffCtrl(), nullptr);
  VWX::CToolbar* pToolbar = m_pDiff->GetImageDiffWnd()->GetToolbar();
  EXPECT_EQ(pToolbar->GetToolBitmapSize(), wxSize(16, 16));
  ASSERT_NE(pToolbar->FindById(ZOOM_IN), nullptr);
  EXPECT_EQ(pToolbar->FindById(ZOOM_IN)->GetShortHelp(), "Zoom In");
  // Sent to the toolbar itself, not to the diff control as elsewhere. The sides differ in size, 10
  // and 20 square, so 20 and 40 show that each was doubled from its own picture.
  TEST::SendCommand(pToolbar, ZOOM_IN);
  EXPECT_EQ(Left()->GetShownSize(), wxSize(20, 20));
  EXPECT_EQ(Right()->GetShownSize(), wxSize(40, 40));
}

} // namespace
} // namespace KOLVEX
