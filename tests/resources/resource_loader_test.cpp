// The resource cache: opening repositories, name lookup, subscriptions and clearing, for images
// (textures of a headless renderer), XML documents, byte buffers and sounds, over loose files,
// folders and zip packs.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstring>
#include <filesystem>

#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/SERVICE/QS_EVENT.h"
#include "framework/config/QS_SETTINGS.h"
#include "framework/render/QC_RENDER.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "framework/resources/QC_SOUND_PROVIDER.h"
#include "tests/resources/RESOURCE_FIXTURES.h"

namespace fs = std::filesystem;
using namespace QEL;
using namespace RESOURCE_FIXTURES;

namespace {

// Exercises QC_RESOURCE_LOADER, the cache that lists the entries of opened repositories and hands
// out values on subscription. The repositories are the main resource folder, other folders, and
// zip packs, some password-protected. The values are textures, XML documents, byte buffers and
// sounds. A name resolves in the main repository first, then in the packs in the order they were
// opened. A lookup does not load. The first subscribe loads, later ones only count, and fClear
// frees values with no subscribers while keeping their resources listed. The fixture writes the
// same content before each test. globalErrors counts reports of the global error event, images
// need ResourceImageTest's headless renderer, and sounds go through the recording provider
// QC_TEST_SOUNDS.
int globalErrors = 0;
// Handler bound to the global error event: counts each report in globalErrors and returns 0.
unsigned long sCountError(unsigned long) {
  ++globalErrors;
  return 0;
}

// Every test document names its origin in <from>, so a lookup shows which repository answered.
std::string sXml(const std::string& from) { return "<doc><from>" + from + "</from></doc>"; }

// "from" text of a document, or "(none)".
std::string sFrom(const pugi::xml_document* document) {
  // A null document reads as (none), so failed lookups compare as text instead of being
  // dereferenced.
  return document == nullptr ? "(none)" : document->child("doc").child_value("from");
}

// Content: loose files, a protected pack "XML/config", a plain pack "data/second.zip", a folder
// repository "data", a plain pack "plain.zip" and a pack with a folder entry.
class ResourceLoaderTest : public QC_RESOURCE_TEST {
 protected:
  void SetUp() override {
    // The base setup comes first, since it provides _sResources, fWriteFile and fZip used below.
    QC_RESOURCE_TEST::SetUp();
    globalErrors = 0;
    // Points the global error event at sCountError and clears the last error text, so each test
    // sees only its own errors.
    _eGlobalError = QS_EVENT::fCreateEvent(&sCountError, "test", 0);
    _sgErrorValue.clear();

    fWriteFile("same.xml", sXml("main"));
    fWriteFile("consts.xml", sXml("main consts"));
    fWriteFile("my file.xml", sXml("blank in name"));
    fWriteFile("a b c.xml", sXml("two blanks"));
    fWriteFile("image.png", fPng(4, 2, 0x11223344u));
    // Files whose content cannot decode as a picture or parse as XML.
    fWriteFile("broken.png", "this is no picture");
    fWriteFile("broken.xml", "<doc><unclosed></doc>");

    fWriteFile("pk/consts.xml", sXml("config consts"));
    fWriteFile("pk/same.xml", sXml("config"));
    fWriteFile("pk/only.xml", sXml("config only"));
    fWriteFile("pk/pic.png", fPng(3, 5, 0xff0000ffu));
    // The protected pack reuses the main folder's names consts.xml and same.xml, so shadowing can
    // be checked.
    fZip(_sResources + "pk", "../XML/config", {"consts.xml", "same.xml", "only.xml", "pic.png"},
         SETTINGS::PACK_PASSWORD);

    fWriteFile("pk2/only.xml", sXml("second only"));
    fWriteFile("pk2/same.xml", sXml("second"));
    fWriteFile("pk2/second-only.xml", sXml("second"));
    // second.zip lands inside the data folder, so opening data also lists it as an ordinary file.
    fZip(_sResources + "pk2", "../data/second.zip", {"only.xml", "same.xml", "second-only.xml"});

    fWriteFile("data/one.xml", sXml("data one"));
    fWriteFile("data/ten.bin", "0123456789");
    fWriteFile("data/sub/hidden.xml", sXml("hidden"));

    fWriteFile("pk3/plain.xml", sXml("plain in pack"));
    fWriteFile("pk3/sub/b.xml", sXml("in sub-folder"));
    // The sub folder is packed as an entry of its own, giving the pack three entries.
    fZip(_sResources + "pk3", "../plain.zip", {"plain.xml", "sub", "sub/b.xml"});

    // The staging folders go, so their files are reachable only through the packs.
    fs::remove_all("pk"), fs::remove_all("pk2"), fs::remove_all("pk3");
  }
  void TearDown() override {
    // Frees the event made in SetUp and nulls the pointer, so nothing reaches a freed event after
    // the test.
    delete _eGlobalError;
    _eGlobalError = nullptr;
  }

  // Opens what the game opens first: the protected pack, the main repository, the plain pack.
  void fOpenStandard() {
    // The order matters: the protected pack is opened before second.zip and so shadows it. The
    // main repository opens with an empty name and no password. Each opening returns 1 on success.
    ASSERT_EQ(_loader.fOpenRepository("XML/config", SETTINGS::PACK_PASSWORD), 1);
    ASSERT_EQ(_loader.fOpenRepository("", nullptr), 1);
    ASSERT_EQ(_loader.fOpenRepository("data/second.zip", ""), 1);
  }

  // A fresh loader per test, so no listing or subscription carries over.
  QC_RESOURCE_LOADER _loader;
};

TEST_F(ResourceLoaderTest, LookupOrderAndShadowing) {
  fOpenStandard();
  QS_RESOURCE* same = _loader.fGetResource("same.xml");
  ASSERT_NE(same, nullptr);
  // The main repository answers even though it was opened after the protected pack.
  EXPECT_EQ(same->_sRepository, "") << "the main repository shadows every pack";
  EXPECT_EQ(sFrom(_loader.fSubscribeXmlDocument("same.xml")), "main");

  QS_RESOURCE* only = _loader.fGetResource("only.xml");
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(only->_sRepository, "XML/config") << "an earlier pack shadows a later one";
  // A resource records the repository it came from and the password used to read it.
  EXPECT_EQ(only->_sPassword, SETTINGS::PACK_PASSWORD);
  EXPECT_FALSE(only->fReady()) << "lookup does not load";
  EXPECT_EQ(sFrom(_loader.fSubscribeXmlDocument("only.xml")), "config only");
  EXPECT_EQ(sFrom(_loader.fSubscribeXmlDocument("second-only.xml")), "second");

  // Names compare exactly, case included.
  EXPECT_EQ(_loader.fGetResource("SAME.XML"), nullptr) << "names are compared exactly";
  EXPECT_NE(_loader.fCheckPack("XML/config"), nullptr);
  // fCheckPack wants the repository name exactly as it was opened; a trailing slash finds nothing.
  EXPECT_EQ(_loader.fCheckPack("XML/config/"), nullptr);
}

TEST_F(ResourceLoaderTest, BlankSeparatesRepositoryAndEntry) {
  fOpenStandard();
  // A name with one blank splits into repository and entry when the part before the blank names an
  // opened repository. That repository is then searched alone. Otherwise the whole text is the
  // entry name, and two blanks, even adjacent ones, find nothing.
  struct QS_CASE {
    const char* _pName;
    const char* _pFrom;  // null: nothing found
  } cases[] = {
      {"XML/config consts.xml", "config consts"},
      {"consts.xml", "main consts"},
      {"data/second.zip same.xml", "second"},
      {"XML/config second-only.xml", nullptr},  // the named repository is searched alone
      {"my file.xml", "blank in name"},         // no repository "my": the whole name
      {"a b c.xml", nullptr},                   // two blanks find nothing
      {"XML/config  consts.xml", nullptr},
  };
  for (const QS_CASE& c : cases) {
    QS_RESOURCE* resource = _loader.fGetResource(c._pName);
    if (c._pFrom == nullptr) {
      EXPECT_EQ(resource, nullptr) << c._pName;
      continue;
    }
    ASSERT_NE(resource, nullptr) << c._pName;
    // Subscribing takes the same split name as the lookup.
    EXPECT_EQ(sFrom(_loader.fSubscribeXmlDocument(c._pName)), c._pFrom) << c._pName;
  }
}

TEST_F(ResourceLoaderTest, OpeningRepositories) {
  fs::create_directories("emptydir");
  fWriteFile("notzip.bin", "plain text");
  // Opening fails with -1 for a null name, a missing path, an empty folder and a file that is no
  // zip.
  EXPECT_EQ(_loader.fOpenRepository(nullptr, nullptr), -1);
  EXPECT_EQ(_loader.fOpenRepository("missing", nullptr), -1);
  EXPECT_EQ(_loader.fOpenRepository("emptydir", nullptr), -1);
  EXPECT_EQ(_loader.fOpenRepository("notzip.bin", nullptr), -1);
  EXPECT_EQ(_loader.fCheckPack("emptydir"), nullptr) << "nothing is added for a failed opening";

  // A folder ignores the password it is given.
  ASSERT_EQ(_loader.fOpenRepository("data", "ignored"), 1);
  EXPECT_NE(_loader.fGetResource("one.xml"), nullptr);
  // A folder repository lists only its own files, not subfolders or what they hold.
  EXPECT_EQ(_loader.fGetResource("hidden.xml"), nullptr) << "a folder repository is one level deep";
  EXPECT_EQ(_loader.fGetResource("sub"), nullptr);
  EXPECT_EQ(_loader.fGetResource("sub/hidden.xml"), nullptr);
  EXPECT_NE(_loader.fGetResource("second.zip"), nullptr) << "a pack inside a folder repository is one of its files";
  // one.xml, ten.bin and second.zip.
  EXPECT_EQ(_loader.fCheckPack("data")->size(), 3u);

  ASSERT_EQ(_loader.fOpenRepository("plain.zip", nullptr), 1);
  EXPECT_EQ(_loader.fCheckPack("plain.zip")->size(), 3u);
  EXPECT_NE(_loader.fGetResource("sub/"), nullptr) << "a pack lists its folder entries";
  EXPECT_EQ(sFrom(_loader.fSubscribeXmlDocument("sub/b.xml")), "in sub-folder");
  EXPECT_EQ(_loader.fGetResource("b.xml"), nullptr);
}

TEST_F(ResourceLoaderTest, OpeningTwiceKeepsSubscriptions) {
  ASSERT_EQ(_loader.fOpenRepository("data", nullptr), 1);
  pugi::xml_document* document = _loader.fSubscribeXmlDocument("one.xml");
  ASSERT_NE(document, nullptr);
  // Reopening an unchanged folder returns -110 and leaves the resource, its value and its count as
  // they were.
  EXPECT_EQ(_loader.fOpenRepository("data", nullptr), -110);
  QS_RESOURCE* one = _loader.fGetResource("one.xml");
  EXPECT_EQ(one->fGetSubsCount(), 1);
  EXPECT_EQ(one->fGetValue(), document);

  // A listing that changed opens again: the new name is added, the subscribed resource stays.
  fWriteFile("data/two.xml", sXml("data two"));
  EXPECT_EQ(_loader.fOpenRepository("data", nullptr), 1);
  EXPECT_EQ(_loader.fGetResource("one.xml"), one);
  EXPECT_EQ(one->fGetValue(), document);
  EXPECT_EQ(one->fGetSubsCount(), 1);
  EXPECT_EQ(sFrom(_loader.fSubscribeXmlDocument("two.xml")), "data two");
  EXPECT_EQ(_loader.fOpenRepository("data", nullptr), -110);

  // The main repository always reopens with 1, and it keeps resources already subscribed, so the
  // count reaches 2.
  ASSERT_EQ(_loader.fOpenRepository("", nullptr), 1);
  pugi::xml_document* same = _loader.fSubscribeXmlDocument("same.xml");
  EXPECT_EQ(_loader.fOpenRepository("", nullptr), 1);
  EXPECT_EQ(_loader.fSubscribeXmlDocument("same.xml"), same) << "opening the main repository again keeps it";
  EXPECT_EQ(_loader.fGetResource("same.xml")->fGetSubsCount(), 2);
}

TEST_F(ResourceLoaderTest, PackRewrittenAfterOpeningStillReadsByName) {
  fWriteFile("rw/first.xml", sXml("first"));
  fWriteFile("rw/second.xml", sXml("second"));
  fZip(_sResources + "rw", "../rewritten.zip", {"first.xml", "second.xml"});
  ASSERT_EQ(_loader.fOpenRepository("rewritten.zip", nullptr), 1);
  // Same names, other order and content: what was noted at opening no longer matches.
  fs::remove("rewritten.zip");
  fWriteFile("rw/first.xml", sXml("first, new"));
  fWriteFile("rw/second.xml", sXml("second, new"));
  // The entries now sit in reverse order, so the reads below pass only if entries are found by
  // name, not by a position noted at opening.
  fZip(_sResources + "rw", "../rewritten.zip", {"second.xml", "first.xml"});
  EXPECT_EQ(sFrom(_loader.fSubscribeXmlDocument("first.xml")), "first, new");
  EXPECT_EQ(sFrom(_loader.fSubscribeXmlDocument("second.xml")), "second, new");
}

TEST_F(ResourceLoaderTest, EmptyMainRepositoryReports) {
  // The main repository is pointed at a Resources folder that holds only a subfolder, so it lists
  // no files.
  const std::string bare = fFreshFolder("bare") + "Resources/";
  fs::create_directories(bare + "only-a-folder");
  QC_FILESYS::fGet()->fSetResourceDirectory(bare);
  // Opening returns 0 and reports once through the error event.
  EXPECT_EQ(_loader.fOpenRepository("", nullptr), 0);
  EXPECT_EQ(_sgErrorValue, "Main repository is empty");
  EXPECT_EQ(globalErrors, 1);
}

// The image tests: the same content with the renderer that turns pictures into textures.
class ResourceImageTest : public ResourceLoaderTest {
 protected:
  void SetUp() override {
    ResourceLoaderTest::SetUp();
    // Every image test needs the headless renderer and its placeholder texture; without them the
    // tests stop here.
    _pRender = fRenderer();
    ASSERT_NE(_pRender, nullptr) << "no headless renderer";
    ASSERT_NE(_pRender->_pDefaultTexture, nullptr);
  }
  // True when the renderer holds this texture record (it was made and not yet freed).
  bool fFiled(const QS_TEXTURE* texture) const {
    // Compares pointers against the values of the renderer's texture map.
    for (const auto& entry : _pRender->_mTextures) {
      if (entry.second == texture) return true;
    }
    return false;
  }

  QC_RENDER* _pRender = nullptr;
};

TEST_F(ResourceImageTest, ImageSubscriptionCycle) {
  fOpenStandard();
  QS_TEXTURE* texture = _loader.fSubscribeImage("image.png");
  ASSERT_NE(texture, nullptr);
  // A real texture, not the placeholder, with the 4x2 size of the written picture.
  ASSERT_NE(texture, _pRender->_pDefaultTexture);
  EXPECT_EQ(texture->fGetWidth(), 4);
  EXPECT_EQ(texture->fGetHeight(), 2);
  EXPECT_NE(texture->_hTexture, 0u);
  EXPECT_TRUE(fFiled(texture));
  // A second subscribe returns the same texture and raises the count to 2.
  EXPECT_EQ(_loader.fSubscribeImage("image.png"), texture);
  QS_RESOURCE* resource = _loader.fGetResource("image.png");
  EXPECT_EQ(resource->fGetSubsCount(), 2);
  EXPECT_EQ(resource->_iType, QS_RESOURCE::TYPE_TEXTURE);
  EXPECT_TRUE(resource->_vData.empty()) << "the raw bytes are freed after decoding";
  // FindResourceByValue maps a handed-out value back to its resource.
  EXPECT_EQ(_loader.FindResourceByValue(texture), resource);

  _loader.fClear();
  EXPECT_TRUE(resource->fReady()) << "a subscribed texture survives clearing";
  EXPECT_TRUE(fFiled(texture));
  // Two unsubscribes match the two subscribes, and each succeeds.
  EXPECT_TRUE(_loader.fUnscribeImage(texture));
  EXPECT_TRUE(_loader.fUnscribeImage(texture));
  EXPECT_EQ(resource->fGetSubsCount(), 0);
  EXPECT_TRUE(resource->fReady()) << "unsubscribing never frees";
  EXPECT_TRUE(fFiled(texture));

  // Now without subscribers, the texture is freed by fClear, so the renderer's map shrinks by one.
  const size_t textures = _pRender->_mTextures.size();
  _loader.fClear();
  EXPECT_FALSE(resource->fReady());
  EXPECT_EQ(resource->fGetValue(), nullptr);
  EXPECT_EQ(_pRender->_mTextures.size(), textures - 1) << "the renderer freed the texture";
  EXPECT_EQ(_loader.fGetResource("image.png"), resource) << "cleared resources stay listed";

  // Subscribing again reloads from the repository and makes a new texture, with the count starting
  // over at 1.
  QS_TEXTURE* again = _loader.fSubscribeImage("image.png");
  ASSERT_NE(again, _pRender->_pDefaultTexture);
  EXPECT_TRUE(fFiled(again));
  EXPECT_TRUE(resource->fReady());
  EXPECT_EQ(resource->fGetSubsCount(), 1);
  EXPECT_EQ(again->fGetWidth(), 4);

  // Decoding also works for an entry read from the protected pack.
  QS_TEXTURE* packed = _loader.fSubscribeImage("pic.png");
  ASSERT_NE(packed, _pRender->_pDefaultTexture) << "an image from a protected pack";
  EXPECT_EQ(packed->fGetWidth(), 3);
  EXPECT_EQ(packed->fGetHeight(), 5);
}

TEST_F(ResourceImageTest, TexturesGoBackToTheRendererWithTheCache) {
  const size_t textures = _pRender->_mTextures.size();
  {
    // The scoped loader is destroyed while its texture is still subscribed.
    QC_RESOURCE_LOADER loader;
    ASSERT_EQ(loader.fOpenRepository("", nullptr), 1);
    QS_TEXTURE* texture = loader.fSubscribeImage("image.png");
    ASSERT_NE(texture, _pRender->_pDefaultTexture);
    EXPECT_EQ(_pRender->_mTextures.size(), textures + 1);
  }
  EXPECT_EQ(_pRender->_mTextures.size(), textures) << "a subscribed texture is freed with its cache";
}

TEST_F(ResourceImageTest, WithoutRendererThereIsNoTexture) {
  fOpenStandard();
  // With no render context, subscribing gives null, not the placeholder, for a listed name and for
  // an unknown one. The context is restored at once so the rest of the test, and later tests, have
  // it.
  QC_RENDER::_context = nullptr;
  EXPECT_EQ(_loader.fSubscribeImage("image.png"), nullptr);
  EXPECT_EQ(_loader.fSubscribeImage("nothing.png"), nullptr);
  QC_RENDER::_context = _pRender;
  QS_RESOURCE* resource = _loader.fGetResource("image.png");
  // The failed attempt left the resource untouched: not loaded, no subscriber, no bytes kept.
  EXPECT_FALSE(resource->fReady());
  EXPECT_EQ(resource->fGetSubsCount(), 0);
  EXPECT_TRUE(resource->_vData.empty());
  EXPECT_FALSE(_loader.fUnscribeImage(nullptr));
  QS_TEXTURE* texture = _loader.fSubscribeImage("image.png");
  EXPECT_NE(texture, _pRender->_pDefaultTexture) << "the picture loads once a renderer is there";
  EXPECT_EQ(resource->fGetSubsCount(), 1);
}

TEST_F(ResourceLoaderTest, ClearCountsResourcesWithoutSubscribers) {
  ASSERT_EQ(_loader.fOpenRepository("data", nullptr), 1);
  ASSERT_EQ(_loader.fOpenRepository("data/second.zip", nullptr), 1);
  ASSERT_NE(_loader.fSubscribeXmlDocument("one.xml"), nullptr);
  ASSERT_NE(_loader.fSubscribeXmlDocument("same.xml"), nullptr);
  // only.xml is subscribed and released at once, so it counts as unsubscribed.
  pugi::xml_document* only = _loader.fSubscribeXmlDocument("only.xml");
  _loader.fUnscribeXmlDocument(only);
  // 6 resources (one.xml, ten.bin, second.zip; only.xml, same.xml, second-only.xml), 2 subscribed.
  EXPECT_EQ(_loader.fClear(), 4);
  EXPECT_FALSE(_loader.fGetResource("only.xml")->fReady());
  EXPECT_TRUE(_loader.fGetResource("one.xml")->fReady());
  // After clearing, the freed document is no longer found by its value.
  EXPECT_EQ(_loader.FindResourceByValue(only), nullptr);
}

TEST_F(ResourceImageTest, PlaceholderForMissingOrUnreadableImages) {
  fOpenStandard();
  const size_t textures = _pRender->_mTextures.size();
  QS_TEXTURE* placeholder = _loader.fSubscribeImage("nothing.png");
  ASSERT_NE(placeholder, nullptr);
  // The placeholder is the renderer's 16x16 default texture.
  EXPECT_EQ(placeholder, _pRender->_pDefaultTexture);
  EXPECT_EQ(placeholder->fGetWidth(), 16);
  EXPECT_EQ(placeholder->fGetHeight(), 16);
  // Unsubscribing the placeholder, a texture the cache never made, or null is refused.
  EXPECT_FALSE(_loader.fUnscribeImage(placeholder));
  QS_TEXTURE stranger;
  EXPECT_FALSE(_loader.fUnscribeImage(&stranger));
  EXPECT_FALSE(_loader.fUnscribeImage(nullptr));

  // An undecodable picture also gives the placeholder. Its resource stays unloaded with no
  // subscriber, drops its bytes, and makes no texture.
  EXPECT_EQ(_loader.fSubscribeImage("broken.png"), placeholder);
  QS_RESOURCE* broken = _loader.fGetResource("broken.png");
  ASSERT_NE(broken, nullptr);
  EXPECT_FALSE(broken->fReady());
  EXPECT_EQ(broken->fGetSubsCount(), 0);
  EXPECT_TRUE(broken->_vData.empty());
  EXPECT_EQ(_loader.FindResourceByValue(placeholder), nullptr) << "no resource holds the placeholder";
  EXPECT_EQ(_pRender->_mTextures.size(), textures) << "no texture was made";

  _loader.fClear();
  // The placeholder belongs to the renderer, so clearing neither frees nor replaces it.
  EXPECT_EQ(_pRender->_pDefaultTexture, placeholder) << "clearing leaves the placeholder alone";
  EXPECT_TRUE(fFiled(placeholder));
}

TEST_F(ResourceLoaderTest, ExtraUnsubscriptionsDoNotFreeALiveValue) {
  fOpenStandard();
  pugi::xml_document* document = _loader.fSubscribeXmlDocument("same.xml");
  QS_RESOURCE* resource = _loader.fGetResource("same.xml");
  // The second unsubscribe leaves the count at 0 rather than going below it.
  _loader.fUnscribeXmlDocument(document);
  _loader.fUnscribeXmlDocument(document);
  EXPECT_EQ(resource->fGetSubsCount(), 0);
  // The document was never freed, so subscribing again returns it, and with a subscriber it
  // survives fClear.
  EXPECT_EQ(_loader.fSubscribeXmlDocument("same.xml"), document);
  EXPECT_EQ(resource->fGetSubsCount(), 1);
  _loader.fClear();
  EXPECT_TRUE(resource->fReady());
  EXPECT_EQ(sFrom(document), "main");
}

TEST_F(ResourceLoaderTest, XmlDocumentsFromEveryKindOfRepository) {
  fOpenStandard();
  // plain.zip was packed without a password.
  ASSERT_EQ(_loader.fOpenRepository("plain.zip", SETTINGS::PACK_PASSWORD), 1);
  EXPECT_EQ(sFrom(_loader.fSubscribeXmlDocument("plain.xml")), "plain in pack")
      << "a pack opened with a password whose entries are not protected still reads";

  fWriteFile("wk/locked.xml", sXml("locked"));
  fZip(_sResources + "wk", "../wrong.zip", {"locked.xml"}, "another password");
  // Opening does not check the password, but reading an entry locked with another one fails. The
  // resource stays listed and unloaded.
  ASSERT_EQ(_loader.fOpenRepository("wrong.zip", SETTINGS::PACK_PASSWORD), 1) << "passwords are not tested at opening";
  EXPECT_EQ(_loader.fSubscribeXmlDocument("locked.xml"), nullptr);
  QS_RESOURCE* locked = _loader.fGetResource("locked.xml");
  ASSERT_NE(locked, nullptr) << "an unreadable resource stays listed";
  EXPECT_FALSE(locked->fReady());

  // A parse failure gives null, leaves the resource unloaded and drops its bytes.
  EXPECT_EQ(_loader.fSubscribeXmlDocument("broken.xml"), nullptr);
  EXPECT_FALSE(_loader.fGetResource("broken.xml")->fReady());
  EXPECT_TRUE(_loader.fGetResource("broken.xml")->_vData.empty());
  EXPECT_EQ(_loader.fSubscribeXmlDocument("nothing.xml"), nullptr);

  // UTF-16 with a byte order mark, from a folder (with its extra 0 byte) and from a pack.
  const std::u16string text = u"<doc><from>gr\u00fc\u00df</from></doc>";
  // UTF-16 little-endian after a byte order mark, low byte first for each character.
  std::string utf16("\xff\xfe", 2);
  for (char16_t c : text) utf16 += std::string{static_cast<char>(c & 0xff), static_cast<char>(c >> 8)};
  fWriteFile("wide.xml", utf16);
  fWriteFile("wk/wide2.xml", utf16);
  fZip(_sResources + "wk", "../wide.zip", {"wide2.xml"});
  // wide.xml was written after the earlier opening, so the main repository is reopened to list it.
  ASSERT_EQ(_loader.fOpenRepository("", nullptr), 1);
  ASSERT_EQ(_loader.fOpenRepository("wide.zip", nullptr), 1);
  // Both copies decode to the same UTF-8 text.
  EXPECT_EQ(sFrom(_loader.fSubscribeXmlDocument("wide.xml")), "gr\xc3\xbc\xc3\x9f");
  EXPECT_EQ(sFrom(_loader.fSubscribeXmlDocument("wide2.xml")), "gr\xc3\xbc\xc3\x9f");
}

TEST_F(ResourceImageTest, ValueOfAnotherKindIsNotReplaced) {
  fOpenStandard();
  QS_TEXTURE* texture = _loader.fSubscribeImage("image.png");
  ASSERT_NE(texture, _pRender->_pDefaultTexture);
  // A resource holding a texture is not handed out as a document or a byte buffer.
  EXPECT_EQ(_loader.fSubscribeXmlDocument("image.png"), nullptr);
  EXPECT_EQ(_loader.fSubscribeByteBuffer("image.png"), nullptr);
  pugi::xml_document* document = _loader.fSubscribeXmlDocument("same.xml");
  // Asking for an XML resource as an image gives the placeholder.
  EXPECT_EQ(_loader.fSubscribeImage("same.xml"), _pRender->_pDefaultTexture);
  EXPECT_FALSE(_loader.fUnscribeImage(reinterpret_cast<QS_TEXTURE*>(document))) << "a document is no texture";
  QS_RESOURCE* resource = _loader.fGetResource("image.png");
  // None of these requests changed either resource's value or count.
  EXPECT_EQ(resource->fGetValue(), texture);
  EXPECT_EQ(resource->fGetSubsCount(), 1);
  EXPECT_EQ(_loader.fGetResource("same.xml")->fGetValue(), document);
  EXPECT_EQ(_loader.fGetResource("same.xml")->fGetSubsCount(), 1);
}

TEST_F(ResourceLoaderTest, ByteBuffers) {
  ASSERT_EQ(_loader.fOpenRepository("data", nullptr), 1);
  ASSERT_EQ(_loader.fOpenRepository("data/second.zip", nullptr), 1);
  QS_RESOURCE* ten = _loader.fSubscribeByteBuffer("ten.bin");
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(ten->_iType, QS_RESOURCE::TYPE_BYTE_BUFFER);
  // 11 is the ten file bytes plus the 0 byte that folder reads append.
  EXPECT_EQ(ten->_iSize, 11);
  EXPECT_EQ(std::memcmp(ten->fGetValue(), "0123456789\0", 11), 0);
  EXPECT_EQ(_loader.fSubscribeByteBuffer("ten.bin"), ten);
  EXPECT_EQ(ten->fGetSubsCount(), 2);

  // same.xml comes from second.zip here, since the main repository is not open, and its size is
  // exactly the XML length.
  QS_RESOURCE* packed = _loader.fSubscribeByteBuffer("same.xml");
  ASSERT_NE(packed, nullptr);
  EXPECT_EQ(packed->_iSize, static_cast<int>(sXml("second").size())) << "pack entries carry no extra byte";

  // Byte buffers are unsubscribed by name. Both of the two subscriptions go, and a name without a
  // loaded byte buffer is refused.
  EXPECT_TRUE(_loader.fUnscribeByteBuffer("ten.bin"));
  EXPECT_TRUE(_loader.fUnscribeByteBuffer("ten.bin"));
  EXPECT_FALSE(_loader.fUnscribeByteBuffer("one.xml")) << "no byte buffer there";
  // ten.bin is freed; the still-subscribed packed buffer stays.
  _loader.fClear();
  EXPECT_FALSE(ten->fReady());
  EXPECT_TRUE(ten->_vData.empty());
  EXPECT_TRUE(packed->fReady());

  EXPECT_EQ(globalErrors, 0);
  // An unknown name returns null without reporting an error.
  EXPECT_EQ(_loader.fSubscribeByteBuffer("nothing.bin"), nullptr);
  EXPECT_EQ(globalErrors, 0) << "an unknown name is no read failure";
  // A listed file deleted before its first read fails to load and is reported once through the
  // error event.
  fs::remove("data/ten.bin");
  EXPECT_EQ(_loader.fSubscribeByteBuffer("ten.bin"), nullptr);
  EXPECT_EQ(_sgErrorValue, "Cant load res ");
  EXPECT_EQ(globalErrors, 1);
}

// Stands in for the sound system: each sound is a record of what it was made from.
class QC_TEST_SOUNDS : public QC_SOUND_PROVIDER {
 public:
  // What each fGetSound call received: the data pointer, a copy of its bytes, the kind and the
  // static flag, plus whether it was removed.
  struct QS_MADE {
    const unsigned char* _pData;
    std::string _sBytes;
    int _iKind;
    bool _bStatic;
    bool _bRemoved;
  };
  // Accepts only data starting with OggS and records it. The returned handle is the record's
  // 1-based position cast to a pointer, so it must never be dereferenced.
  QC_SOUND* fGetSound(const unsigned char* data, int size, int kind, bool isStatic) override {
    const std::string bytes(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    if (bytes.rfind("OggS", 0) != 0) return nullptr;
    _vMade.push_back({data, bytes, kind, isStatic, false});
    return reinterpret_cast<QC_SOUND*>(_vMade.size());
  }
  int fRemoveSound(QC_SOUND* sound) override {
    // Turns the handle back into a position; at throws on a handle this provider never made.
    QS_MADE& made = _vMade.at(reinterpret_cast<size_t>(sound) - 1);
    // The sound system may still read its data here: it must not be freed yet.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(made._pData), made._sBytes.size()), made._sBytes);
    made._bRemoved = true;
    return 1;
  }
  std::vector<QS_MADE> _vMade;
};

TEST_F(ResourceLoaderTest, SoundsGoThroughTheSoundSystem) {
  fWriteFile("audio/click.ogg", "OggS fake stream");
  fWriteFile("audio/noise.ogg", "not a sound");
  ASSERT_EQ(_loader.fOpenRepository("audio", nullptr), 1);
  // Without a sound provider, subscribing gives null and leaves the resource unloaded.
  EXPECT_EQ(_loader.fSubscribeSound("click.ogg", 2, false), nullptr) << "no sound system";
  EXPECT_FALSE(_loader.fGetResource("click.ogg")->fReady());

  QC_TEST_SOUNDS sounds;
  _loader.fSetSoundProvider(&sounds);
  QC_SOUND* click = _loader.fSubscribeSound("click.ogg", 2, false);
  ASSERT_NE(click, nullptr);
  ASSERT_EQ(sounds._vMade.size(), 1u);
  // Folder bytes reach the sound system with their trailing 0, 17 bytes in all.
  EXPECT_EQ(sounds._vMade[0]._sBytes, std::string("OggS fake stream\0", 17)) << "folder bytes with their 0";
  EXPECT_EQ(sounds._vMade[0]._iKind, 2);
  EXPECT_FALSE(sounds._vMade[0]._bStatic);
  // A second subscribe, even with another kind and flag, returns the same handle and raises the
  // count to 2.
  EXPECT_EQ(_loader.fSubscribeSound("click.ogg", 4, true), click);
  QS_RESOURCE* resource = _loader.fGetResource("click.ogg");
  EXPECT_EQ(resource->fGetSubsCount(), 2);
  EXPECT_EQ(resource->_iType, QS_RESOURCE::TYPE_SOUND);
  EXPECT_FALSE(resource->_vData.empty()) << "the sound keeps its bytes";

  // A sound the provider rejects gives null, leaves the resource unloaded and drops its bytes.
  EXPECT_EQ(_loader.fSubscribeSound("noise.ogg", 2, false), nullptr);
  EXPECT_FALSE(_loader.fGetResource("noise.ogg")->fReady());
  EXPECT_TRUE(_loader.fGetResource("noise.ogg")->_vData.empty());

  // One unsubscribe leaves a subscriber, so fClear keeps the sound. After the second, fClear
  // passes the sound to fRemoveSound while its bytes still live, then frees them.
  _loader.fUnscribeSound(click);
  _loader.fClear();
  EXPECT_FALSE(sounds._vMade[0]._bRemoved);
  _loader.fUnscribeSound(click);
  _loader.fClear();
  EXPECT_TRUE(sounds._vMade[0]._bRemoved);
  EXPECT_FALSE(resource->fReady());
  EXPECT_TRUE(resource->_vData.empty());
}

TEST_F(ResourceImageTest, PicturesAndSoundsThatFallBackAreNotedByName) {
  fOpenStandard();
  fWriteFile("audio/click.ogg", "OggS fake stream");
  fWriteFile("audio/noise.ogg", "not a sound");
  ASSERT_EQ(_loader.fOpenRepository("audio", nullptr), 1);
  QC_TEST_SOUNDS sounds;
  _loader.fSetSoundProvider(&sounds);
  enum KIND { IMAGE, SOUND };
  struct Case {
    KIND kind;
    const char* name;
    bool fellBack;
  };
  const Case cases[] = {
      {IMAGE, "image.png", false}, {IMAGE, "nothing.png", true}, {IMAGE, "broken.png", true},
      {IMAGE, "pic.png", false},   {IMAGE, "image.png", false},  {SOUND, "click.ogg", false},
      {SOUND, "gone.ogg", true},   {SOUND, "noise.ogg", true},   {SOUND, "click.ogg", false},
  };
  int soundsNoted = 0;
  std::vector<std::string> soundNames;
  for (const Case& c : cases) {
    // Image fallbacks are logged by the renderer and sound fallbacks by the loader. The renderer's
    // log may already hold entries, so only each case's change is checked.
    const QS_FALLBACK_LOG& log = c.kind == IMAGE ? _pRender->fTextureFallbacks() : _loader.fSoundFallbacks();
    const int before = log._iCount;
    // An image counts as answered when it is not the placeholder, a sound when it is not null.
    const bool answered = c.kind == IMAGE ? _loader.fSubscribeImage(c.name) != _pRender->_pDefaultTexture
                                          : _loader.fSubscribeSound(c.name, 2, false) != nullptr;
    EXPECT_EQ(answered, !c.fellBack) << c.name;
    // Each fallback adds one note with its name. Repeated successful names, such as image.png and
    // click.ogg, add none.
    EXPECT_EQ(log._iCount - before, c.fellBack ? 1 : 0) << c.name;
    if (c.fellBack) {
      EXPECT_EQ(log._sLastName, c.name);
    }
    if (c.kind == SOUND && c.fellBack) {
      ++soundsNoted;
      soundNames.push_back(c.name);
    }
  }
  // The loader's sound log starts empty, so its total and names match the two sound fallbacks in
  // order.
  EXPECT_EQ(_loader.fSoundFallbacks()._iCount, soundsNoted) << "a fresh cache starts at zero";
  EXPECT_EQ(_loader.fSoundFallbacks()._vNames, soundNames);
}

}  // namespace
