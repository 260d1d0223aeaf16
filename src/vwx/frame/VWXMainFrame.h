#pragma once
// The application's main frame for code that asks only what the frame base
// declares: the frame base, and the frame as the window dialogs and boxes
// are parented to, without the main window's class. Both are null when
// there is no application, or its frame is gone or going, exactly when
// CFrame::GetMainFrame() is.

#include "VWXFrameBase.h"

class wxWindow;

namespace KOLVEX {
namespace VWX {

CFrameBase* GetMainFrameBase();
wxWindow* GetMainFrameWindow();

} // namespace VWX
} // namespace KOLVEX
