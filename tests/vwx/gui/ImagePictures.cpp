/*
 * Makes single-colour pictures, encodes them as PNG in memory or on disk, and reads a window's
 * pixels back from the screen to look for those colours. WritePNG stores what PNGBytes encodes,
 * while CraftedPNGHeader assembles its bytes by hand without an image. CountColour and
 * ColourBounds share one exact comparison per channel, so a blended or scaled edge pixel does not
 * match. SendCommand and IsEnabled process their events before returning.
 */
#include "ImagePictures.h"

#include "ScreenPixels.h"

#include <wx/app.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <fstream>

#include <zlib.h>

namespace KOLVEX {
namespace TEST {

const wxColour PURE_RED(255, 0, 0);
const wxColour PURE_BLUE(0, 0, 255);

namespace {

void AppendBigEndian(std::string& strBytes, unsigned int nValue)
{
  // Highest byte first: 13 is appended as 00 00 00 0D.
  for (int nShift = 24; nShift >= 0; nShift -= 8)
    strBytes += static_cast<char>((nValue >> nShift) & 0xFF);
}

bool Is(const wxImage& capture, int x, int y, const wxColour& colour)
{
  return capture.GetRed(x, y) == colour.Red() && capture.GetGreen(x, y) == colour.Green() &&
         capture.GetBlue(x, y) == colour.Blue();
}

} // namespace

wxImage Picture(int nWidth, int nHeight, const wxColour& colour)
{
  // The false leaves the pixels uncleared, as SetRGB fills the whole area next.
  wxImage image(nWidth, nHeight, false);
  image.SetRGB(wxRect(0, 0, nWidth, nHeight), colour.Red(), colour.Green(), colour.Blue());
  return image;
}

std::string PNGBytes(const wxImage& image)
{
  wxMemoryOutputStream tOut;
  image.SaveFile(tOut, wxBITMAP_TYPE_PNG);
  std::string strBytes(tOut.GetSize(), '\0');
  tOut.CopyTo(&strBytes[0], strBytes.size());
  return strBytes;
}

std::string WritePNG(const std::string& strPath, const wxImage& image)
{
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // path is returned.
  std::ofstream(strPath, std::ios::binary | std::ios::trunc) << PNGBytes(image);
  return strPath;
}

std::string CraftedPNGHeader(unsigned int nWidth, unsigned int nHeight)
{
  std::string strChunk = "IHDR";
  AppendBigEndian(strChunk, nWidth);
  AppendBigEndian(strChunk, nHeight);
  // 8 bits per channel, RGB, no interlacing.
  strChunk += std::string("\x08\x02\x00\x00\x00", 5);
  std::string strBytes("\x89PNG\r\n\x1a\n", 8);
  // The length counts the data alone, 4 + 4 + 5 bytes, without the four letters of the type.
  AppendBigEndian(strBytes, 13);
  strBytes += strChunk;
  // The checksum covers type and data but not the length, which is why strChunk is built apart.
  AppendBigEndian(strBytes, static_cast<unsigned int>(
                                crc32(0, reinterpret_cast<const Bytef*>(strChunk.data()), strChunk.size())));
  strBytes.resize(1024, '\0');
  return strBytes;
}

int CountColour(const wxImage& capture, const wxColour& colour)
{
  int nCount = 0;
  for (int y = 0; y < capture.GetHeight(); ++y)
    for (int x = 0; x < capture.GetWidth(); ++x)
      nCount += Is(capture, x, y, colour) ? 1 : 0;
  return nCount;
}

wxRect ColourBounds(const wxImage& capture, const wxColour& colour)
{
  // Starts empty, so the first match replaces it: matches at (2,3) and (5,4) give x 2, y 3, width
  // 4, height 2.
  wxRect tBounds;
  for (int y = 0; y < capture.GetHeight(); ++y)
    for (int x = 0; x < capture.GetWidth(); ++x)
      if (Is(capture, x, y, colour))
        tBounds = tBounds.IsEmpty() ? wxRect(x, y, 1, 1) : tBounds.Union(wxRect(x, y, 1, 1));
  return tBounds;
}

wxImage Capture(wxWindow* pWindow)
{
  pWindow->Refresh(true);
  pWindow->Update();
  // Handles events for at least 200 ms, giving the repaint time to reach the screen.
  for (int i = 0; i < 20; ++i)
  {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  return ReadScreenArea(wxRect(pWindow->ClientToScreen(wxPoint(0, 0)), pWindow->GetClientSize()));
}

void SendCommand(wxEvtHandler* pHandler, int nId)
{
  wxCommandEvent event(wxEVT_MENU, nId);
  pHandler->ProcessEvent(event);
}

bool IsEnabled(wxEvtHandler* pHandler, int nId)
{
  wxUpdateUIEvent event(nId);
  pHandler->ProcessEvent(event);
  // An event that no handler enabled explicitly counts as disabled.
  return event.GetSetEnabled() && event.GetEnabled();
}

} // namespace TEST
} // namespace KOLVEX
