/*
 * Reads a spreadsheet saved as XML (Workbook, Worksheet, Table, Row) into key and value pairs, one
 * per row, taken from numbered cells. Each fInit overload sets the columns, either by fixed
 * numbers or by finding a language name in a header row, and then sInit walks the rows. Lookups
 * scan the entries in order; a miss is noted in _lMissingTexts and answered with unfound_text.
 * Rows and columns count from 1.
 */
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"

#include <pugixml.hpp>

namespace QEL {

namespace {

constexpr int DEFAULT_KEY_COLUMN = 1;
constexpr int DEFAULT_VALUE_COLUMN = 2;

// The element after node, skipping text and comments.
pugi::xml_node sNextElement(pugi::xml_node node) {
  node = node.next_sibling();
  while (node && node.type() != pugi::node_element) node = node.next_sibling();
  return node;
}

// The first child element of parent.
pugi::xml_node sFirstElement(pugi::xml_node parent) {
  pugi::xml_node node = parent.first_child();
  while (node && node.type() != pugi::node_element) node = node.next_sibling();
  return node;
}

// The text of a cell: the text of its first child element; empty without one.
const char* sCellText(pugi::xml_node cell) { return sFirstElement(cell).text().get(); }

}  // namespace

QC_LOCALIZATION_MANAGER::~QC_LOCALIZATION_MANAGER() { fRelease(); }

pugi::xml_node QC_LOCALIZATION_MANAGER::sGetRowFromDoc(const pugi::xml_document* document) {
  if (document == nullptr) return pugi::xml_node();
  // Each child() on a missing element yields an empty node, so any missing level gives an empty
  // row and sInit adds nothing.
  return document->child("Workbook").child("Worksheet").child("Table").child("Row");
}

int QC_LOCALIZATION_MANAGER::sInit(pugi::xml_node row) {
  // Row numbers start at 1 from the given row, so in the language overload the first data row
  // under the header gets index 1.
  for (int counter = 1; row; row = sNextElement(row), ++counter) {
    auto entry = std::make_unique<QS_LOCALED>();
    entry->_iIndex = counter;
    int column = 1;
    // A row shorter than a column leaves that key or value empty. With key column 1 and value
    // column 3, cells a, b, c give key a and value c.
    for (pugi::xml_node cell = sFirstElement(row); cell; cell = sNextElement(cell), ++column) {
      if (column == _iKeyColumn) entry->_sKey = sCellText(cell);
      if (column == _iValueColumn) entry->_sValue = sCellText(cell);
    }
    // Entries are appended, so a second fInit without fRelease adds to those already held, and
    // _iCount counts them all.
    _vValues.push_back(std::move(entry));
  }
  _iCount = static_cast<int>(_vValues.size());
  return _iCount;
}

bool QC_LOCALIZATION_MANAGER::sInitLocCol(pugi::xml_node header, int keyColumn, const std::string& language) {
  // Set back to the default first, so a failed search leaves the value column at 2.
  _iValueColumn = DEFAULT_VALUE_COLUMN;
  bool keyHeader = false;
  int column = 1;
  for (pugi::xml_node cell = sFirstElement(header); cell; cell = sNextElement(cell), ++column) {
    // The key column's header must read LOCALIZATION_KEY; otherwise no language column is searched
    // for.
    if (column == keyColumn && LOCALIZATION_KEY == std::string(sCellText(cell))) keyHeader = true;
  }
  if (!keyHeader) return false;
  column = 1;
  for (pugi::xml_node cell = sFirstElement(header); cell; cell = sNextElement(cell), ++column) {
    // The first header cell equal to the language wins, searching from column 1.
    if (language == sCellText(cell)) {
      _iValueColumn = column;
      return true;
    }
  }
  return false;
}

int QC_LOCALIZATION_MANAGER::fInit(const pugi::xml_document* document, int keyColumn, int valueColumn) {
  const pugi::xml_node first = sGetRowFromDoc(document);
  _iKeyColumn = keyColumn == 0 ? DEFAULT_KEY_COLUMN : keyColumn;
  _iValueColumn = valueColumn == 0 ? DEFAULT_VALUE_COLUMN : valueColumn;
  return sInit(first);
}

int QC_LOCALIZATION_MANAGER::fInit(const pugi::xml_document* document, int keyColumn,
                                   const std::string& firstLanguage, const std::string& secondLanguage) {
  const pugi::xml_node header = sGetRowFromDoc(document);
  _iKeyColumn = keyColumn == 0 ? DEFAULT_KEY_COLUMN : keyColumn;
  // The second language is tried only when the first is not found. When neither is found, the
  // result is 0 and no rows are read.
  if (!sInitLocCol(header, keyColumn, firstLanguage) && !sInitLocCol(header, keyColumn, secondLanguage)) return 0;
  return sInit(sNextElement(header));
}

const char* QC_LOCALIZATION_MANAGER::fGetValue(const std::string& key) const {
  if (const char* value = fFindValue(key)) return value;
  // Each miss is noted by its key before the placeholder is returned.
  _lMissingTexts.fNote(key);
  return unfound_text;
}

const char* QC_LOCALIZATION_MANAGER::fGetValue(int index) const {
  for (const auto& entry : _vValues) {
    if (entry->_iIndex == index) return entry->_sValue.c_str();
  }
  // The number is noted as text, as "12".
  _lMissingTexts.fNote(std::to_string(index));
  return unfound_text;
}

const char* QC_LOCALIZATION_MANAGER::fFindValue(const std::string& key) const {
  // With duplicate keys, the first row holding the key answers.
  for (const auto& entry : _vValues) {
    if (entry->_sKey == key) return entry->_sValue.c_str();
  }
  return nullptr;
}

std::wstring QC_LOCALIZATION_MANAGER::fGetValueW(const std::string& key) const {
  // as_wide converts the UTF-8 text, the placeholder included, into a wide string.
  return pugi::as_wide(fGetValue(key));
}

void QC_LOCALIZATION_MANAGER::fRelease() {
  _vValues.clear();
}

int QC_LOCALIZATION_MANAGER::fGetCount() const { return _iCount; }

int QC_LOCALIZATION_MANAGER::fGetKeyColumn() const { return _iKeyColumn; }

int QC_LOCALIZATION_MANAGER::fGetValueColumn() const { return _iValueColumn; }

}  // namespace QEL
