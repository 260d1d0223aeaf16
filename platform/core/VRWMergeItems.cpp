#include "VRWMergeItems.h"

#include "VRWStatementRow.h"
#include "VRWWSDatabase.h"


#include <functional>
#include <memory>

namespace KOLVEX {
namespace VRW {

namespace {

using CRow = CStatementRow;

constexpr const char* ITEM_COLUMNS = "path, action, dest_file_id, dest_revision, source_file_id, source_revision, "
                                     "sha1, size, mime_type, base_sha1, state";

} // namespace

void CMergeItems::Prepare(CWSDatabase& db)
{
  db.Execute("CREATE TABLE IF NOT EXISTS merge_change (change_id INTEGER PRIMARY KEY, merge_id INTEGER NOT NULL, "
             "source_stream_id INTEGER NOT NULL)",
             nullptr);
  db.Execute("CREATE TABLE IF NOT EXISTS merge_item (change_id INTEGER NOT NULL, path TEXT NOT NULL, "
             "action INTEGER NOT NULL, dest_file_id INTEGER NOT NULL, dest_revision INTEGER NOT NULL, "
             "source_file_id INTEGER NOT NULL, source_revision INTEGER NOT NULL, sha1 TEXT NOT NULL, "
             "size INTEGER NOT NULL, mime_type TEXT NOT NULL, base_sha1 TEXT NOT NULL, state INTEGER NOT NULL, "
             "PRIMARY KEY (change_id, path))",
             nullptr);
}

void CMergeItems::Add(const TMerge& merge, const std::vector<TItem>& aItems)
{
  CRow(m_db, "INSERT INTO merge_change (change_id, merge_id, source_stream_id) VALUES (?1, ?2, ?3)")
    .Bind(merge.nChangeID)
    .Bind(merge.nMergeID)
    .Bind(merge.nSourceStreamID)
    .Run();
  for (const TItem& item : aItems)
    CRow(m_db, (std::string("INSERT INTO merge_item (change_id, ") + ITEM_COLUMNS +
                ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)")
                 .c_str())
      .Bind(merge.nChangeID)
      .Bind(item.strPath)
      .Bind(item.nAction)
      .Bind(item.nDestFileID)
      .Bind(item.nDestRevision)
      .Bind(item.nSourceFileID)
      .Bind(item.nSourceRevision)
      .Bind(item.strSHA1)
      .Bind(item.nSize)
      .Bind(item.strMimeType)
      .Bind(item.strBaseSHA1)
      .Bind(item.nState)
      .Run();
}

std::vector<CMergeItems::TMerge> CMergeItems::Merges()
{
  std::vector<TMerge> aMerges;
  CRow rows(m_db, "SELECT change_id, merge_id, source_stream_id FROM merge_change ORDER BY change_id");
  while (rows.Step())
    aMerges.push_back({rows.Int(0), rows.Int(1), rows.Int(2)});
  return aMerges;
}

bool CMergeItems::FindMerge(uint32_t nChangeID, TMerge& merge)
{
  CRow row(m_db, "SELECT change_id, merge_id, source_stream_id FROM merge_change WHERE change_id = ?1");
  row.Bind(nChangeID);
  if (!row.Step())
    return false;
  merge = {row.Int(0), row.Int(1), row.Int(2)};
  return true;
}

std::vector<CMergeItems::TItem> CMergeItems::Items(uint32_t nChangeID)
{
  std::vector<TItem> aItems;
  CRow rows(m_db, (std::string("SELECT ") + ITEM_COLUMNS + " FROM merge_item WHERE change_id = ?1 ORDER BY path").c_str());
  rows.Bind(nChangeID);
  while (rows.Step())
  {
    TItem item;
    item.strPath = rows.Text(0);
    item.nAction = static_cast<uint8_t>(rows.Int(1));
    item.nDestFileID = rows.Int(2);
    item.nDestRevision = rows.Int(3);
    item.nSourceFileID = rows.Int(4);
    item.nSourceRevision = rows.Int(5);
    item.strSHA1 = rows.Text(6);
    item.nSize = rows.Int(7);
    item.strMimeType = rows.Text(8);
    item.strBaseSHA1 = rows.Text(9);
    item.nState = rows.Int(10);
    aItems.push_back(item);
  }
  return aItems;
}

void CMergeItems::SetState(uint32_t nChangeID, const VCM::CString& strPath, uint32_t nState)
{
  CRow(m_db, "UPDATE merge_item SET state = ?3 WHERE change_id = ?1 AND path = ?2")
    .Bind(nChangeID)
    .Bind(strPath)
    .Bind(nState)
    .Run();
}

void CMergeItems::RemoveItem(uint32_t nChangeID, const VCM::CString& strPath)
{
  CRow(m_db, "DELETE FROM merge_item WHERE change_id = ?1 AND path = ?2").Bind(nChangeID).Bind(strPath).Run();
}

void CMergeItems::Remove(uint32_t nChangeID)
{
  CRow(m_db, "DELETE FROM merge_item WHERE change_id = ?1").Bind(nChangeID).Run();
  CRow(m_db, "DELETE FROM merge_change WHERE change_id = ?1").Bind(nChangeID).Run();
}

} // namespace VRW
} // namespace KOLVEX
