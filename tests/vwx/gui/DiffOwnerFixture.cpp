/*
 * Puts a new diff owner into the base fixture's host window for each test and reads painted pixels
 * back from the screen as text that compares and prints well. SetUp registers the file type before
 * it makes the owner. ReplaceOwner, CloseOwner and SizeHost share the one owner pointer, which is
 * null between a close and the next replacement.
 */
#include "DiffOwnerFixture.h"

#include "ScreenPixels.h"
#include "VROMIMEAppConfig.h"

#include <wx/frame.h>

#include <fstream>
#include <sstream>

namespace KOLVEX {
namespace TEST {

void CDiffOwnerFixture::SetUp()
{
  CControlsFixture::SetUp();
  // A fatal failure in the base SetUp only ends that function, so it is checked here before the
  // host is used.
  if (HasFatalFailure())
    return;
  VRO::CMIMEAppConfig().AddMIMEFilter(TextPlain());
  ReplaceOwner();
}

VRO::TMIMEAppFilter CDiffOwnerFixture::TextPlain()
{
  VRO::TMIMEAppFilter filter;
  filter.strType = L"text";
  filter.strSubType = L"plain";
  return filter;
}

void CDiffOwnerFixture::CloseOwner()
{
  if (m_pOwner == nullptr)
    return;
  m_pOwner->Destroy();
  m_pOwner = nullptr;
}

void CDiffOwnerFixture::ReplaceOwner(const wxString& strMIMEType, const wxString& strFileName)
{
  CloseOwner();
  m_pOwner = new CDiffTestOwner(m_pHost, strMIMEType, strFileName);
  SizeHost(900, 420);
}

void CDiffOwnerFixture::SizeHost(int nWidth, int nHeight)
{
  m_pHost->SetClientSize(nWidth, nHeight);
  // The host's new size can arrive only after events have run; the owner copies it, so copying too
  // early would lay it out to the old size.
  WaitFor([&] { return m_pHost->GetClientSize() == wxSize(nWidth, nHeight); });
  m_pOwner->SetSize(m_pHost->GetClientSize());
  m_pOwner->Layout();
  Settle();
}

wxImage CDiffOwnerFixture::Grab(wxWindow* pWindow)
{
  pWindow->Refresh(true);
  pWindow->Update();
  Settle();
  return ReadScreenArea(wxRect(pWindow->ClientToScreen(wxPoint(0, 0)), pWindow->GetClientSize()));
}

bool CDiffOwnerFixture::Is(const wxImage& tImage, int x, int y, const wxColour& colour)
{
  return Rgb(tImage, x, y) == Rgb(colour);
}

std::string CDiffOwnerFixture::Rgb(const wxImage& tImage, int x, int y)
{
  // The word equals no "r,g,b" text, so a probe off the image fails its comparison readably.
  if (x < 0 || y < 0 || x >= tImage.GetWidth() || y >= tImage.GetHeight())
    return "outside";
  return Rgb(wxColour(tImage.GetRed(x, y), tImage.GetGreen(x, y), tImage.GetBlue(x, y)));
}

std::string CDiffOwnerFixture::Rgb(const wxColour& colour)
{
  std::ostringstream tText;
  tText << int(colour.Red()) << "," << int(colour.Green()) << "," << int(colour.Blue());
  return tText.str();
}

std::string CDiffOwnerFixture::ClientSettingsText() const
{
  std::ifstream tFile(HomePath() + "/.KOLVEX Client");
  std::ostringstream tText;
  tText << tFile.rdbuf();
  return tText.str();
}

} // namespace TEST
} // namespace KOLVEX
