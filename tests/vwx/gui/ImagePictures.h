#pragma once
// Pictures the image tests make themselves, and what a capture of a view
// shows of them.

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <string>

class wxEvtHandler;
class wxWindow;

namespace KOLVEX {
namespace TEST {

extern const wxColour PURE_RED;
extern const wxColour PURE_BLUE;

// One colour all over.
wxImage Picture(int nWidth, int nHeight, const wxColour& colour);
// The picture encoded as PNG.
std::string PNGBytes(const wxImage& image);
// The PNG of a picture written to the path; the path.
std::string WritePNG(const std::string& strPath, const wxImage& image);
// A PNG of about 1 KB whose header states the size; nothing after the
// header decodes.
std::string CraftedPNGHeader(unsigned int nWidth, unsigned int nHeight);

// The pixels of exactly that colour, and the rectangle around them (empty
// when there are none).
int CountColour(const wxImage& capture, const wxColour& colour);
wxRect ColourBounds(const wxImage& capture, const wxColour& colour);
// What the screen shows of the window's client area after a repaint.
wxImage Capture(wxWindow* pWindow);

// A menu command as the handler's event table takes it, and the update-UI
// answer: enabled and set so.
void SendCommand(wxEvtHandler* pHandler, int nId);
bool IsEnabled(wxEvtHandler* pHandler, int nId);

} // namespace TEST
} // namespace KOLVEX
