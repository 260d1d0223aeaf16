/*
 * Shows one of five built-in HTML pages in an HTML window. SetMessage takes a message type,
 * GetMessageText uses its value as an index into MESSAGES, and SetPage displays the text found
 * there. The order of the table and the values of the enum are therefore one contract.
 */
#include "VWXChangesetDlgMessagePg.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The order is that of TMessageType, 0 to 4: entry 3, for example, is the page for
// eMsgDeleteOfEditedFile. A new message needs its enum value, its entry at that index and the
// upper bound in GetMessageText changed together.
const wchar_t* const MESSAGES[] = {
  L"<html><body><H3 align=center><font color=#ff0000>There is a conflict with the selected binary file</font></H3>"
  L"<p>Right-click the file and use the 'Resolve' menu to:</p><UL><LI>Accept the left file (server or source "
  L"file).</LI><LI>Accept the right file (local or destination file).</LI><LI>Interactively merge the files using "
  L"an external binary merge tool</LI></UL></body></html>",
  L"<html><body><H3 align=center><font color=#ff0000>You are editing a file which has been deleted</font></H3><p>You "
  L"must revert the file edit to resolve the conflict.</p><p>If the edit is valid you must:</p><UL><LI>Checkin the "
  L"edit to create a local revision.</LI><LI>Revert the file edit.</LI><LI>Integrate this pending "
  L"changeset.</LI><LI>Reinstate the file.</LI><LI>In the File History dialog checkout to the previous "
  L"revisions.</LI></UL></body></html>",
  L"<html><body><H3 align=center><font color=#ff0000>This file has already been deleted</font></H3><p>Please revert "
  L"the delete to resolve the conflict.</p></body></html>",
  L"<html><body><H3 align=center><font color=#ff0000>You are deleting a file which has been edited</font></H3><p>You "
  L"must revert the file delete to resolve the conflict.</p><p>If you still want to delete the file you "
  L"must:</p><UL><LI>Revert the file delete.</LI><LI>Integrate this pending changeset.</LI><LI>Delete the file "
  L"again.</LI></UL></body></html>",
  L"<html><body><H3 align=center><font color=#ff0000>There is a conflict with the selected item</font></H3><p>You "
  L"must revert the change to resolve the conflict.</p></body></html>",
};

} // namespace

CChangesetDlgMessagePg::CChangesetDlgMessagePg(wxWindow* pParent)
  : wxHtmlWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, L"htmlWindow")
{
}

const wchar_t* CChangesetDlgMessagePg::GetMessageText(int nType)
{
  // Guards the array access: -1 or 5 gives the empty string instead of a read outside the table.
  if (nType < eMsgBinaryConflict || nType > eMsgItemConflict)
    return L"";
  return MESSAGES[nType];
}

void CChangesetDlgMessagePg::SetMessage(TMessageType nType)
{
  SetPage(GetMessageText(nType));
}

} // namespace VWX
} // namespace KOLVEX
