// The localization table: key-text pairs read from the first table of a SpreadsheetML workbook
// (one row per text, cells counted by position), looked up by key or by row number. Owns its rows;
// keeps no reference to the document it was read from. Main thread only. A document without the
// Workbook/Worksheet/Table/Row path loads nothing; a missing key or row answers "etwas" and is
// noted in the table's log of missing texts; a row too short for a column keeps "Value not loaded".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/types/QS_FALLBACK_LOG.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace QEL {

// What a lookup of a key that is not in the table answers.
inline constexpr char unfound_text[] = "etwas";

// One row of the table.
struct QS_LOCALED {
  // What a key or text holds when its row has no cell in that column.
  static constexpr const char* NOT_LOADED = "Value not loaded";

  int _iIndex = 0;                 // place in the table, from 1 in document order
  std::string _sKey = NOT_LOADED;
  std::string _sValue = NOT_LOADED;  // UTF-8

  void fShow() const {}
};

class QC_LOCALIZATION_MANAGER {
 public:
  // Header text of the key column, looked for by the header-matching fInit.
  static constexpr const char* LOCALIZATION_KEY = "localization_key";

  QC_LOCALIZATION_MANAGER() = default;
  ~QC_LOCALIZATION_MANAGER();
  QC_LOCALIZATION_MANAGER(const QC_LOCALIZATION_MANAGER&) = delete;
  QC_LOCALIZATION_MANAGER& operator=(const QC_LOCALIZATION_MANAGER&) = delete;

  // Every row is an entry, keys from keyColumn (0 means 1), texts from valueColumn (0 means 2).
  // Answers the number of rows held. A null document loads nothing.
  int fInit(const pugi::xml_document* document, int keyColumn, int valueColumn);
  // The first row is a header: when its cell in keyColumn reads "localization_key", the texts come
  // from the first column headed firstLanguage, else secondLanguage; the header is no entry.
  // Answers the number of rows held, or 0 with nothing loaded when neither language is found.
  int fInit(const pugi::xml_document* document, int keyColumn, const std::string& firstLanguage,
            const std::string& secondLanguage);

  // The text of the first row whose key is exactly key, or unfound_text. Valid while the table lives.
  const char* fGetValue(const std::string& key) const;
  // The text of the row with that number, or unfound_text.
  const char* fGetValue(int index) const;
  // The text of the first row whose key is exactly key, or null; a probe, not noted as missing.
  const char* fFindValue(const std::string& key) const;
  // Every key (or row number, as its digits) that answered unfound_text.
  const QS_FALLBACK_LOG& fMissingTexts() const { return _lMissingTexts; }
  // fGetValue(key) as a wide text.
  std::wstring fGetValueW(const std::string& key) const;
  // Deletes every row (the row count read at loading stays).
  void fRelease();

  int fGetCount() const;
  int fGetKeyColumn() const;
  int fGetValueColumn() const;

 private:
  int sInit(pugi::xml_node row);
  bool sInitLocCol(pugi::xml_node header, int keyColumn, const std::string& language);
  static pugi::xml_node sGetRowFromDoc(const pugi::xml_document* document);

  std::vector<std::unique_ptr<QS_LOCALED>> _vValues;  // document order
  int _iCount = 0;
  int _iKeyColumn = 0;
  int _iValueColumn = 0;
  mutable QS_FALLBACK_LOG _lMissingTexts;
};

}  // namespace QEL
