// Localization tables read from SpreadsheetML workbooks, in both loading forms, directly and
// through the resource cache.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <vector>

#include "framework/config/QS_SETTINGS.h"
#include "framework/resources/QC_LOCALIZATION_MANAGER.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "tests/resources/RESOURCE_FIXTURES.h"

using namespace QEL;
using namespace RESOURCE_FIXTURES;

namespace {

// Checks how QC_LOCALIZATION_MANAGER builds a key-to-text table from the Row elements under
// Workbook/Worksheet/Table and answers lookups by key or by row number. Each test parses XML with
// sParse and loads it with fInit in one of two forms. The positional form takes a key column and a
// value column, and every row becomes an entry, the header row included. The header-matching form
// takes a key column and two language names, finds the value column in the header row, and skips
// that row. TEXTS is the shared sample: a header row headed localization_key, English, German,
// then two keys.
const std::vector<std::vector<std::string>> TEXTS = {
    {"localization_key", "English", "German"},
    {"page", "Page", "Seite"},
    {"quit", "Quit", "Beenden"},
};

// Returns a heap document so tests can hand fInit a pointer. A parse failure only fails an
// expectation, so the test goes on with an empty document.
std::unique_ptr<pugi::xml_document> sParse(const std::string& xml) {
  auto document = std::make_unique<pugi::xml_document>();
  EXPECT_TRUE(document->load_string(xml.c_str()));
  return document;
}

TEST(LocalizationTest, PositionalFormKeepsTheHeaderAsAnEntry) {
  const auto document = sParse(fWorkbook(TEXTS));
  QC_LOCALIZATION_MANAGER table;
  // Columns count from 1. All three rows load, so the header row itself becomes the entry
  // localization_key -> English.
  EXPECT_EQ(table.fInit(document.get(), 1, 2), 3);
  EXPECT_EQ(table.fGetCount(), 3);
  EXPECT_STREQ(table.fGetValue("page"), "Page");
  EXPECT_STREQ(table.fGetValue("localization_key"), "English");
  // Lookups match keys only. A value such as Page, and the empty key, give the fallback text
  // etwas.
  EXPECT_STREQ(table.fGetValue("Page"), "etwas");
  EXPECT_STREQ(table.fGetValue(""), "etwas");
  // Row numbers start at 1 for the first row, here the header. Example: 3 is quit -> Quit, while 0
  // and 4 lie outside 1..3 and give the fallback.
  EXPECT_STREQ(table.fGetValue(1), "English");
  EXPECT_STREQ(table.fGetValue(3), "Quit");
  EXPECT_STREQ(table.fGetValue(4), "etwas");
  EXPECT_STREQ(table.fGetValue(0), "etwas");
  EXPECT_EQ(table.fGetValueW("quit"), L"Quit");
  EXPECT_EQ(table.fGetValueW("none"), L"etwas");

  QC_LOCALIZATION_MANAGER defaults;
  // With 0 for both columns the table uses key column 1 and value column 2, as the getters report.
  EXPECT_EQ(defaults.fInit(document.get(), 0, 0), 3);
  EXPECT_EQ(defaults.fGetKeyColumn(), 1);
  EXPECT_EQ(defaults.fGetValueColumn(), 2);
  QC_LOCALIZATION_MANAGER german;
  // Value column 3 selects the German texts.
  german.fInit(document.get(), 1, 3);
  EXPECT_STREQ(german.fGetValue("quit"), "Beenden");
}

TEST(LocalizationTest, HeaderMatchingForm) {
  const auto document = sParse(fWorkbook(TEXTS));
  // _iRows is the expected load count, _iValueColumn the column fGetValueColumn should report, and
  // _pPage the expected text for the key page.
  struct QS_CASE {
    int _iKeyColumn;
    const char* _pFirst;
    const char* _pSecond;
    int _iRows;
    int _iValueColumn;
    const char* _pPage;  // text of "page"
  } cases[] = {
      {1, "English", "German", 2, 2, "Page"},
      {1, "German", "English", 2, 3, "Seite"},
      {1, "French", "German", 2, 3, "Seite"},   // the second language when the first is missing
      {1, "French", "Spanish", 0, 2, "etwas"},  // neither: nothing loaded
      {2, "English", "German", 0, 2, "etwas"},  // column 2 is not headed localization_key
      {0, "English", "German", 0, 2, "etwas"},  // key column 0 never matches the header
  };
  // Example: for French/German, no header cell reads French, so German in column 3 is taken and 2
  // rows load, the header being skipped. When neither name matches, nothing loads, yet the
  // reported value column is still 2.
  for (const QS_CASE& c : cases) {
    const std::string label = std::string(c._pFirst) + "/" + c._pSecond + " key " + std::to_string(c._iKeyColumn);
    // A fresh table per case, because a second fInit on one table appends to the first load.
    QC_LOCALIZATION_MANAGER table;
    EXPECT_EQ(table.fInit(document.get(), c._iKeyColumn, c._pFirst, c._pSecond), c._iRows) << label;
    EXPECT_EQ(table.fGetValueColumn(), c._iValueColumn) << label;
    EXPECT_STREQ(table.fGetValue("page"), c._pPage) << label;
    EXPECT_STREQ(table.fGetValue("localization_key"), "etwas") << "the header is no entry: " << label;
    if (c._iRows > 0) {
      // In this form row 1 is the first row after the header, so it holds page.
      EXPECT_STREQ(table.fGetValue(1), c._pPage) << "rows count from the one after the header";
    }
  }
}

TEST(LocalizationTest, ShortRowsEmptyCellsAndDuplicates) {
  const std::string xml =
      "<Workbook><Worksheet><Table>"
      "<Row><Cell><Data>only_key</Data></Cell></Row>"
      "<Row/>"
      "<Row><Cell><Data>empty</Data></Cell><Cell><Data></Data></Cell></Row>"
      "<Row><Cell><Data>nodata</Data></Cell><Cell/></Row>"
      "<Row><Cell><Data>twice</Data></Cell><Cell><Data>first</Data></Cell></Row>"
      "<Row><Cell><Data>twice</Data></Cell><Cell><Data>second</Data></Cell></Row>"
      "<Row><!-- note --><Cell><Data>spaced</Data></Cell> <Cell><Data>kept</Data></Cell></Row>"
      "</Table></Worksheet></Workbook>";
  const auto document = sParse(xml);
  QC_LOCALIZATION_MANAGER table;
  // Seven Row elements give seven entries, the empty <Row/> included.
  EXPECT_EQ(table.fInit(document.get(), 1, 2), 7);
  EXPECT_STREQ(table.fGetValue("only_key"), "Value not loaded") << "a row shorter than the value column";
  // The empty row stores Value not loaded as both key and value, so looking that text up finds it.
  EXPECT_STREQ(table.fGetValue("Value not loaded"), "Value not loaded") << "an empty row keeps both";
  EXPECT_STREQ(table.fGetValue("empty"), "");
  EXPECT_STREQ(table.fGetValue("nodata"), "") << "a cell without a child element";
  // Both rows with the key twice are stored. A key lookup stops at the earlier one, while row 6
  // still reaches the later one.
  EXPECT_STREQ(table.fGetValue("twice"), "first") << "the first row of a key wins";
  EXPECT_STREQ(table.fGetValue(6), "second");
  EXPECT_STREQ(table.fGetValue("spaced"), "kept") << "comments and blanks are no cells";
}

TEST(LocalizationTest, IndexAttributeIsNotRead) {
  const std::string xml =
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""
      " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet><Table>"
      "<Row><Cell><Data>skip</Data></Cell><Cell ss:Index=\"3\"><Data>third</Data></Cell></Row>"
      "<Row><Cell ss:Index=\"2\"><Data>shifted</Data></Cell><Cell><Data>text</Data></Cell></Row>"
      "</Table></Worksheet></Workbook>";
  const auto document = sParse(xml);
  QC_LOCALIZATION_MANAGER table;
  // ss:Index is ignored and cells count by position. The cell marked as column 3 is read as column
  // 2, and a row whose first cell claims column 2 keeps it as the key.
  EXPECT_EQ(table.fInit(document.get(), 1, 2), 2);
  EXPECT_STREQ(table.fGetValue("skip"), "third") << "the cell counts as column 2";
  EXPECT_STREQ(table.fGetValue("shifted"), "text");
}

TEST(LocalizationTest, DocumentsWithoutTheTablePath) {
  QC_LOCALIZATION_MANAGER table;
  // A null document loads nothing in either form.
  EXPECT_EQ(table.fInit(nullptr, 1, 2), 0);
  EXPECT_EQ(table.fInit(nullptr, 1, "English", "German"), 0);
  // Cases: no Worksheet, an empty Table, a root named Book, and prefixed element names. None of
  // them gives the unprefixed Workbook/Worksheet/Table/Row path.
  for (const char* xml : {"<Workbook/>", "<Workbook><Worksheet><Table/></Worksheet></Workbook>",
                          "<Book><Worksheet><Table><Row><Cell><Data>k</Data></Cell></Row></Table></Worksheet></Book>",
                          "<ss:Workbook xmlns:ss=\"s\"><ss:Worksheet><ss:Table><ss:Row/></ss:Table></ss:Worksheet>"
                          "</ss:Workbook>"}) {
    const auto document = sParse(xml);
    EXPECT_EQ(table.fInit(document.get(), 1, 2), 0) << xml;
    EXPECT_STREQ(table.fGetValue("k"), "etwas") << xml;
  }
}

TEST(LocalizationTest, SecondLoadAppendsAndReleaseEmpties) {
  const auto document = sParse(fWorkbook(TEXTS));
  const auto other = sParse(fWorkbook({{"page", "Other page"}, {"new", "New"}}));
  QC_LOCALIZATION_MANAGER table;
  table.fInit(document.get(), 1, 2);
  // fInit returns the running total: 3 rows from the first workbook plus 2 from the second give 5.
  EXPECT_EQ(table.fInit(other.get(), 1, 2), 5);
  EXPECT_STREQ(table.fGetValue("page"), "Page") << "the earlier row of a key is found first";
  EXPECT_STREQ(table.fGetValue("new"), "New");
  // fRelease drops every entry, so lookups fall back, but fGetCount keeps its last total.
  table.fRelease();
  EXPECT_STREQ(table.fGetValue("page"), "etwas");
  EXPECT_EQ(table.fGetCount(), 5) << "the count is not reset";
}

TEST(LocalizationTest, MissingTextsAreNotedProbesAreNot) {
  const auto document = sParse(fWorkbook(TEXTS));
  QC_LOCALIZATION_MANAGER table;
  // Header-matching form, so only the two rows after the header load, and row 2 is quit.
  ASSERT_EQ(table.fInit(document.get(), 1, "English", "German"), 2);
  struct Case {
    std::function<std::string()> ask;
    std::string answer;
    std::string noted;  // empty: nothing noted
  };
  // Key and row lookups note each miss in fMissingTexts, even an empty key, which is noted by an
  // empty name. fFindValue is a probe: it returns null on a miss and notes nothing.
  const Case cases[] = {
      {[&] { return table.fGetValue("page"); }, "Page", ""},
      {[&] { return table.fGetValue("pgae"); }, unfound_text, "pgae"},
      {[&] { return pugi::as_utf8(table.fGetValueW("quit")); }, "Quit", ""},
      {[&] { return pugi::as_utf8(table.fGetValueW("")); }, unfound_text, ""},
      {[&] { return table.fGetValue(2); }, "Quit", ""},
      {[&] { return table.fGetValue(7); }, unfound_text, "7"},
      {[&] { return std::string(table.fFindValue("page")); }, "Page", ""},
      {[&] { return std::string(table.fFindValue("credits_9") ? "found" : "null"); }, "null", ""},
  };
  std::vector<std::string> noted;
  for (const Case& c : cases) {
    // Each lookup must add exactly one note on a miss and none on a hit.
    const int before = table.fMissingTexts()._iCount;
    EXPECT_EQ(c.ask(), c.answer);
    const bool missing = c.answer == unfound_text;
    EXPECT_EQ(table.fMissingTexts()._iCount - before, missing ? 1 : 0) << c.answer;
    if (missing) {
      EXPECT_EQ(table.fMissingTexts()._sLastName, c.noted);
      noted.push_back(c.noted);
    }
  }
  // _vNames keeps every noted name in the order of the misses.
  EXPECT_EQ(table.fMissingTexts()._vNames, noted);
}

class LocalizationPackTest : public QC_RESOURCE_TEST {};

TEST_F(LocalizationPackTest, WorkbookFromAProtectedLanguagePack) {
  // A workbook in UTF-16, as spreadsheet programs may save it, in a protected language pack.
  const std::string utf8 = fWorkbook({{"localization_key", "Deutsch"}, {"quit", "Schlie\xc3\x9f" "en"}});
  // Parsing the UTF-8 text first proves it well formed before it is re-encoded.
  pugi::xml_document parsed;
  ASSERT_TRUE(parsed.load_string(utf8.c_str()));
  const std::wstring wide = pugi::as_wide(utf8.c_str());
  // UTF-16 little-endian with a byte order mark: each wide character is written low byte first,
  // which holds only for characters that fit in 16 bits, as these do.
  std::string utf16("\xff\xfe", 2);
  for (wchar_t c : wide) utf16 += std::string{static_cast<char>(c & 0xff), static_cast<char>((c >> 8) & 0xff)};
  fWriteFile("lang/strings.xml", utf16);
  // Packs strings.xml with the pack password as the repository opened below.
  fZip(_sResources + "lang", "../data/localization/de", {"strings.xml"}, SETTINGS::PACK_PASSWORD);

  QC_RESOURCE_LOADER loader;
  ASSERT_EQ(loader.fOpenRepository("data/localization/de", SETTINGS::PACK_PASSWORD), 1);
  pugi::xml_document* document = loader.fSubscribeXmlDocument("strings.xml");
  ASSERT_NE(document, nullptr);
  QC_LOCALIZATION_MANAGER positional;
  // The positional form keeps the header, so both rows load.
  EXPECT_EQ(positional.fInit(document, 1, 2), 2);
  QC_LOCALIZATION_MANAGER matched;
  // Deutsch heads column 2, so the matching form takes that column and loads the single row after
  // the header.
  EXPECT_EQ(matched.fInit(document, 1, "Deutsch", "English"), 1);
  // The document is released and the cache cleared before the lookups, so the texts must live in
  // the table itself.
  loader.fUnscribeXmlDocument(document);
  loader.fClear();
  EXPECT_STREQ(matched.fGetValue("quit"), "Schlie\xc3\x9f" "en") << "the table keeps no reference to the document";
  EXPECT_EQ(matched.fGetValueW("quit"), L"Schlie\u00dfen");
}

}  // namespace
