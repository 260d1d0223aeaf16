#pragma once
// The running local server's store, written and read as another program
// could: for rows no request of the client makes.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CServerStore
{
public:
  explicit CServerStore(std::string strPath) : m_strPath(std::move(strPath)) {}

  void Exec(const std::string& strSQL) const
  {
    Run(strSQL, nullptr);
  }
  // The first column of every row.
  std::vector<std::string> Texts(const std::string& strSQL) const
  {
    std::vector<std::string> aTexts;
    Run(strSQL, &aTexts);
    return aTexts;
  }

private:
  void Run(const std::string& strSQL, std::vector<std::string>* pTexts) const
  {
    sqlite3* pDB = nullptr;
    ASSERT_EQ(sqlite3_open(m_strPath.c_str(), &pDB), SQLITE_OK);
    sqlite3_busy_timeout(pDB, 5000);
    char* pszError = nullptr;
    const auto fnRow = [](void* pOut, int, char** aValues, char**) {
      static_cast<std::vector<std::string>*>(pOut)->push_back(aValues[0] != nullptr ? aValues[0] : "");
      return 0;
    };
    EXPECT_EQ(sqlite3_exec(pDB, strSQL.c_str(), pTexts != nullptr ? +fnRow : nullptr, pTexts, &pszError), SQLITE_OK)
      << (pszError != nullptr ? pszError : "");
    sqlite3_free(pszError);
    sqlite3_close(pDB);
  }

  std::string m_strPath;
};

} // namespace TEST
} // namespace KOLVEX
