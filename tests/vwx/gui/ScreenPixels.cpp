/*
 * Copies a rectangle of the root window into a wxImage pixel by pixel, with Channel scaling the
 * masked bits of each colour to 0..255.
 */
#include "ScreenPixels.h"

// Last: the X headers define names the toolkit's headers use.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace KOLVEX {
namespace TEST {

namespace {

// The 8-bit value of a channel of a pixel under the channel's mask.
unsigned char Channel(unsigned long nPixel, unsigned long nMask)
{
  // Without a set bit the loop below would find no end and the division no divisor.
  if (nMask == 0)
    return 0;
  int nShift = 0;
  while (((nMask >> nShift) & 1) == 0)
    ++nShift;
  const unsigned long nMax = nMask >> nShift;
  // Half of nMax rounds to nearest: mask 0xF800 gives shift 11 and maximum 31, so a field of 16
  // becomes (4080 + 15) / 31 = 132.
  return static_cast<unsigned char>((((nPixel & nMask) >> nShift) * 255 + nMax / 2) / nMax);
}

} // namespace

wxImage ReadScreenArea(const wxRect& tArea)
{
  if (tArea.IsEmpty())
    return wxImage();
  Display* pDisplay = XOpenDisplay(nullptr);
  if (pDisplay == nullptr)
    return wxImage();
  // The area must lie within the root window: X answers a rectangle outside it with a BadMatch
  // error, not a clipped image.
  XImage* pImage = XGetImage(pDisplay, DefaultRootWindow(pDisplay), tArea.GetX(), tArea.GetY(),
                             static_cast<unsigned int>(tArea.GetWidth()), static_cast<unsigned int>(tArea.GetHeight()),
                             AllPlanes, ZPixmap);
  wxImage tResult;
  if (pImage != nullptr)
  {
    // The pixels start uncleared, as the loops set each one.
    tResult.Create(tArea.GetWidth(), tArea.GetHeight(), false);
    for (int y = 0; y < tArea.GetHeight(); ++y)
      for (int x = 0; x < tArea.GetWidth(); ++x)
      {
        const unsigned long nPixel = XGetPixel(pImage, x, y);
        tResult.SetRGB(x, y, Channel(nPixel, pImage->red_mask), Channel(nPixel, pImage->green_mask),
                       Channel(nPixel, pImage->blue_mask));
      }
    XDestroyImage(pImage);
  }
  XCloseDisplay(pDisplay);
  return tResult;
}

} // namespace TEST
} // namespace KOLVEX
