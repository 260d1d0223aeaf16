#include "BenchWorkspaceTree.h"

#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "VDBTransaction.h"
#include "VRWWSDatabase.h"
#include "VWXNode.h"

#include <cstdio>
#include <sys/stat.h>

namespace KOLVEX {
namespace BENCH {

namespace {

const int FOLDERS = IsSmokeRun() ? 20 : 1000;
const int FILES_PER_FOLDER = 100;
const size_t FILE_SIZE = 1024;

std::string FolderName(int i)
{
  char szName[16];
  snprintf(szName, sizeof szName, "d%04d", i);
  return szName;
}

std::string FileName(int i)
{
  char szName[16];
  snprintf(szName, sizeof szName, "f%03d.txt", i);
  return szName;
}

} // namespace

CBenchWorkspace::CBenchWorkspace()
  : m_tWorkspace("kvx-wsrefresh")
{
  Fill();
}

void CBenchWorkspace::Populate()
{
  MakeFactory();
  m_tWorkspace.ListRoot([](VWX::CNodePtr& folder) {
    folder->Refresh(0, true, false);
    return true;
  });
}

void CBenchWorkspace::Fill()
{
  VRW::CWSDatabase& db = m_tWorkspace.DB();
  VDB::CTransaction transaction(&db, 60000);
  m_tWorkspace.AddStreamAndRoot();
  const std::string strBytes(FILE_SIZE, 'x');
  uint32_t nFileID = 100;
  for (int i = 0; i < FOLDERS; ++i)
  {
    const std::string strFolder = Root() + "/" + FolderName(i);
    mkdir(strFolder.c_str(), 0755);
    m_tWorkspace.AddFolder(static_cast<uint32_t>(i + 2), 1, wxString::FromUTF8(FolderName(i)));
    for (int j = 0; j < FILES_PER_FOLDER; ++j)
    {
      VDB::TFileRecord file = COfflineWorkspace::WriteFile(strFolder + "/" + FileName(j), strBytes, 0644);
      file.FileID = nFileID++;
      file.FolderID = static_cast<uint32_t>(i + 2);
      file.Name = wxString::FromUTF8(FileName(j));
      db.Add(db.GetFileTable(), file);
    }
  }
  transaction.Commit();
}

CBenchWorkspace& Workspace()
{
  EnsureGuiToolkit();
  static CBenchWorkspace s_workspace;
  return s_workspace;
}

} // namespace BENCH
} // namespace KOLVEX
