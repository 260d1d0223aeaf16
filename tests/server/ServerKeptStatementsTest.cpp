// Statements kept prepared between requests: each use sees the store as it
// is then, two uses at once do not share one, and none outlives its store.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "SRVFileTree.h"
#include "SRVKeptStatements.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "SRVStoreTransaction.h"
#include "TempDir.h"

namespace KOLVEX::SRV {
namespace {

using TEST::CTempDir;

const char* const kFind = "SELECT name FROM item WHERE id = ?1";

std::string Bytes(std::size_t size, char first) {
  std::string bytes(size, '\0');
  for (std::size_t n = 0; n < size; ++n) {
    bytes[n] = static_cast<char>(first + static_cast<char>(n * 7));
  }
  return bytes;
}

std::string PieceOf(const CFileTree& tree, const WIRE::TRaw20& sha1, std::uint32_t index) {
  std::string piece;
  if (!tree.Piece(sha1, index, [&piece](const std::uint8_t* data, std::size_t size) {
        piece.assign(reinterpret_cast<const char*>(data), size);
      })) {
    return "(none)";
  }
  return piece;
}

TEST(ServerKeptStatements, PiecesReadAgainAndAfterACommitAreThoseOfTheirDigest) {
  CTempDir dir;
  CStore store(dir.Path());
  CFileTree tree(store.Handle());
  const std::string first = Bytes(CFileTree::kPieceSize + 10, 'a');
  const std::string second = Bytes(2 * CFileTree::kPieceSize, 'x');
  WIRE::TRaw20 firstSha1{};
  WIRE::TRaw20 secondSha1{};
  {
    CStoreTransaction transaction(store.Handle());
    firstSha1 = tree.PutBlob(first);
    transaction.Commit();
  }
  EXPECT_EQ(PieceOf(tree, firstSha1, 1), first.substr(CFileTree::kPieceSize));
  EXPECT_EQ(PieceOf(tree, firstSha1, 0), first.substr(0, CFileTree::kPieceSize));
  // What a commit adds after the statement was prepared is found by it.
  {
    CStoreTransaction transaction(store.Handle());
    secondSha1 = tree.PutBlob(second);
    transaction.Commit();
  }
  EXPECT_EQ(PieceOf(tree, secondSha1, 1), second.substr(CFileTree::kPieceSize));
  EXPECT_EQ(PieceOf(tree, firstSha1, 1), first.substr(CFileTree::kPieceSize));
  EXPECT_EQ(PieceOf(tree, firstSha1, 2), "(none)");
  EXPECT_EQ(PieceOf(tree, secondSha1, 2), "(none)");
}

TEST(ServerKeptStatements, TwoUsesAtOnceEachHaveTheirRowAndClosingLeavesNoneOpen) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  CStatement::Exec(db, "CREATE TABLE item (id INTEGER PRIMARY KEY, name TEXT)");
  CStatement::Exec(db, "INSERT INTO item VALUES (1, 'one'), (2, 'two')");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "prepared" : "kept from before");
    CStatement outer(db, kFind, CStatement::TKept());
    outer.Bind(1, 1);
    ASSERT_TRUE(outer.Step());
    {
      CStatement inner(db, kFind, CStatement::TKept());
      inner.Bind(1, 2);
      ASSERT_TRUE(inner.Step());
      EXPECT_EQ(inner.Text(0), "two");
    }
    EXPECT_EQ(outer.Text(0), "one") << "the inner use did not take the outer one's statement";
  }
  // A kept statement is unbound when it comes back: NULL finds no row.
  {
    CStatement unbound(db, kFind, CStatement::TKept());
    EXPECT_FALSE(unbound.Step());
  }
  // The table changes under the kept statement: it is prepared anew.
  CStatement::Exec(db, "ALTER TABLE item ADD COLUMN size INTEGER");
  {
    CStatement again(db, kFind, CStatement::TKept());
    again.Bind(1, 2);
    ASSERT_TRUE(again.Step());
    EXPECT_EQ(again.Text(0), "two");
  }
  EXPECT_EQ(sqlite3_close(db), SQLITE_BUSY) << "a statement is kept";
  CKeptStatements::Forget(db);
  EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

}  // namespace
}  // namespace KOLVEX::SRV
