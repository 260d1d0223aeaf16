#pragma once
// What the items of a stream's review and shelved changesets share when
// their files are opened or saved: the name and wildcard the Save As
// dialog proposes, the dialog itself, the file type the repository keeps
// for a type text, and opening a fetched file read-only. The core writes
// fetched files into the application's temporary folder under names of
// its own; only the path the user chose is written by Save As.

#include "VCMString.h"
#include "VDBMIMERecord.h"
#include "VROChangeItem.h"
#include "VWXPerspectivePtr.h"

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
namespace VWX {

// The last item of the rename path when there is one, else of the path.
VCM::CString HeldSaveAsName(const VRO::TChangeItem& item);
// "*.ext" for a name with an extension, else "*.*".
VCM::CString HeldSaveAsWildcard(const VCM::CString& strName);
// The Save File As dialog on the main frame; false for Cancel.
bool AskHeldSaveAsPath(const VRO::TChangeItem& item, VCM::CString& strChosen);
// The repository's file type of the type text; an unknown one writes
// "Unknown file type '%s'" and gives the empty record.
VDB::TMIMERecord HeldFileType(VRM::IConnectionProxyBase* pConnection, const VCM::CString& strType);
// Opens the fetched file for viewing, titled with the item's path: with
// the file type's default editor, or with the editor the user picks.
void OpenHeldFile(CPerspectivePtr perspective, VRM::IConnectionProxyBase* pConnection, const VCM::CString& strFile,
                  const VRO::TChangeItem& item, const VDB::TMIMERecord& type, bool bDefaultEditor);
// An error row of the log pane, through the repository's connection.
void ReportHeldError(VRM::IConnectionProxyBase* pConnection, const wchar_t* pszText);
// The application's temporary folder, removed at exit.
VCM::CString HeldTempDir();

} // namespace VWX
} // namespace KOLVEX
