// Particle systems: emission pacing and limits, launch spread, areas, the colour course over a
// particle's life, removal, the EX size and acceleration rules, and the XML description loader with
// its texture from the resource cache (a headless renderer makes the textures).
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <string>

#include "framework/PRIMITIVES/QC_PARTICLE_SYSTEM_EX.h"
#include "framework/SERVICE/QC_RANDOM.h"
#include "framework/SERVICE/QEL_GLOBALS.h"
#include "framework/resources/QC_FILESYS.h"
#include "framework/resources/QC_RESOURCE_LOADER.h"
#include "tests/render/render_fixture.h"

using namespace QEL;

namespace {

// The frame time each particle update uses, written into sfDt; 120 updates make one second.
constexpr float kTick = 1.0f / 120.0f;

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override { sfDt = kTick; }
  void TearDown() override {
    sfDt = 0.0f;
    QC_RANDOM::_context = nullptr;  // the fixture's generator ends with it
  }
  // Counts the live list by its _pNext links so the count can be checked against _iCount.
  static int listLength(const QS_PARTICLE* particle) {
    int count = 0;
    for (; particle; particle = particle->_pNext) ++count;
    return count;
  }
  QC_RANDOM random{0};
  QS_TEXTURE texture{0, QS_POINT(16, 24)};
};

TEST_F(ParticleTest, ConstructionSetsTheDefaultsAndThePattern) {
  QC_PARTICLE_SYSTEM_EX system(&texture, nullptr);
  // These are the defaults of a system given no pattern; a pattern handed in ends up in _pattern,
  // as the second system shows.
  EXPECT_EQ(system._iMaxCount, 8096);
  EXPECT_FLOAT_EQ(system._vGravity.y, 140.0f);
  EXPECT_FLOAT_EQ(system._vVelocity.y, 150.0f);
  EXPECT_FLOAT_EQ(system._pattern.size, 24.0f);
  EXPECT_EQ(system._pattern.color._ulColor, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(system._pattern._fLifeTime, 2.0f);
  EXPECT_FLOAT_EQ(system._fInterval, 1.0f);
  EXPECT_EQ(system._dsDrawSet._bAdditive, 1);
  EXPECT_EQ(system._dsDrawSet._uiPrimitive, QETEC::PRIMITIVE_POINTSPRITE);
  EXPECT_EQ(system._dsDrawSet._uiFilter, QETEC::FILTER_POINT);
  EXPECT_EQ(static_cast<unsigned long>(system._cAverage), 0xFF00FF00u);
  EXPECT_EQ(static_cast<unsigned long>(system._cEnd), 0x88FFF700u);
  QS_PARTICLE pattern;
  pattern._fLifeTime = 7.0f;
  pattern.size = 3.0f;
  QC_PARTICLE_SYSTEM_EX copied(&texture, &pattern);
  EXPECT_FLOAT_EQ(copied._pattern._fLifeTime, 7.0f);
  EXPECT_FLOAT_EQ(copied._pattern.size, 3.0f);
}

TEST_F(ParticleTest, AtMostOneParticleIsBornPerTickAndTheFirstAtOnce) {
  struct Case {
    float perSecond;
    int ticks;
    int born;
  };
  // 240 per second at 120 ticks still gives one per tick; 40 per second one every third tick.
  for (const Case& c : {Case{240.0f, 30, 31}, Case{120.0f, 30, 31}, Case{40.0f, 30, 11}, Case{0.0f, 30, 0},
                        Case{-5.0f, 30, 0}}) {
    QC_PARTICLE_SYSTEM_EX system(&texture, nullptr);
    system.fSetEmissionPerSecond(c.perSecond);
    system.fStartEmission();
    for (int i = 0; i < c.ticks; ++i) system.fUpdate();
    EXPECT_EQ(system._iCount, c.born) << c.perSecond << " per second";
    EXPECT_EQ(listLength(system._pLive), c.born);
  }
}

TEST_F(ParticleTest, WithoutSpreadEveryParticleStartsWithTheLaunchVelocity) {
  QC_PARTICLE_SYSTEM_EX system(&texture, nullptr);
  system.fSetEmissionPerSecond(120.0f);
  // fSpreadSet sets the launch velocity to (30, -90); gravity is zeroed so velocities stay as
  // launched.
  system.fSpreadSet(30.0f, -90.0f);
  system.fGravitiSet(0.0f, 0.0f);
  system.fStartEmission();
  for (int i = 0; i < 5; ++i) system.fUpdate();
  for (const QS_PARTICLE* p = system._pLive; p; p = p->_pNext) {
    EXPECT_FLOAT_EQ(p->_vVelocity.x, 30.0f);
    EXPECT_FLOAT_EQ(p->_vVelocity.y, -90.0f);
  }
  // With a spread the directions stay within half of it on either side.
  QC_PARTICLE_SYSTEM_EX spread(&texture, nullptr);
  spread.fSetEmissionPerSecond(120.0f);
  // With a spread of 1, each direction is the launch direction (0, 150) turned by at most 0.5
  // radian either way. The lower bounds check that 50 particles reach beyond 0.3 on both sides.
  spread.fSpeadAngleSet(1.0f);
  spread.fGravitiSet(0.0f, 0.0f);
  spread.fStartEmission();
  for (int i = 0; i < 50; ++i) spread.fUpdate();
  float lowest = 10.0f, highest = -10.0f;
  for (const QS_PARTICLE* p = spread._pLive; p; p = p->_pNext) {
    const float off = std::atan2(p->_vVelocity.y, p->_vVelocity.x) - std::atan2(150.0f, 0.0f);
    lowest = std::min(lowest, off);
    highest = std::max(highest, off);
  }
  EXPECT_GE(lowest, -0.5001f);
  EXPECT_LE(highest, 0.5001f);
  EXPECT_LT(lowest, -0.3f);
  EXPECT_GT(highest, 0.3f);
}

TEST_F(ParticleTest, AreasPlaceNewParticles) {
  QC_PARTICLE_SYSTEM_EX rectangle(&texture, nullptr);
  // For centre (100, 50) and size 40 x 20, X0 is 100 - 40 / 2 = 80 and Y1 is 50 + 20 / 2 = 60.
  rectangle.fSetArea(100.0f, 50.0f, 40.0f, 20.0f);
  EXPECT_FLOAT_EQ(rectangle._fX0, 80.0f);
  EXPECT_FLOAT_EQ(rectangle._fY1, 60.0f);
  rectangle.fSetEmissionPerSecond(120.0f);
  rectangle.fStartEmission();
  for (int i = 0; i < 40; ++i) rectangle.fUpdate();
  rectangle.fSetAreaPos(500.0f, 500.0f);  // kind and size kept
  EXPECT_FLOAT_EQ(rectangle._fX0, 480.0f);
  EXPECT_FLOAT_EQ(rectangle._fY1, 510.0f);

  QC_PARTICLE_SYSTEM_EX circle(&texture, nullptr);
  // Three arguments make a circle given by centre and radius; moving it moves the centre, which
  // _fX0 holds.
  circle.fSetArea(200.0f, 100.0f, 10.0f);
  circle.fSetAreaPos(300.0f, 120.0f);
  EXPECT_FLOAT_EQ(circle._fX0, 300.0f);
  EXPECT_FLOAT_EQ(circle._fRadius, 10.0f);
  circle.fGravitiSet(0.0f, 0.0f);
  circle.fSpreadSet(0.0f, 0.0f);
  circle.fSetEmissionPerSecond(120.0f);
  circle.fStartEmission();
  for (int i = 0; i < 40; ++i) circle.fUpdate();
  for (const QS_PARTICLE* p = circle._pLive; p; p = p->_pNext) {
    // Every particle born lies within the radius of the centre (300, 120).
    EXPECT_LE(std::hypot(p->x - 300.0f, p->y - 120.0f), 10.001f);
  }

  // A rectangle whose right edge is exactly 0 is a circle at its left-top corner (radius 0).
  QC_PARTICLE_SYSTEM_EX edge(&texture, nullptr);
  // Centre -10 with width 20 puts the right edge at -10 + 10 = 0; the one particle born at start
  // sits at the left-top corner (-20, 15).
  edge.fSetArea(-10.0f, 20.0f, 20.0f, 10.0f);
  edge.fStartEmission();
  ASSERT_NE(edge._pLive, nullptr);
  EXPECT_FLOAT_EQ(edge._pLive->x, -20.0f);
  EXPECT_FLOAT_EQ(edge._pLive->y, 15.0f);
}

TEST_F(ParticleTest, AParticleRunsFromStartOverAverageToEndColourAndIsRemovedAfterItsLife) {
  QC_PARTICLE_SYSTEM_EX system(&texture, nullptr);
  system.fGetPatternParticle()->_fLifeTime = 1.0f;
  system.fSetStartColor(QS_COLORf(0xFFFFFFFFu));
  system.fSetAverageColor(QS_COLORf(0xFF00FF00u));
  system.fSetEndColor(QS_COLORf(0x00000000u));
  system.fSetEmissionPerSecond(0.5f);  // one particle in this test
  system.fStartEmission();
  const QS_PARTICLE* particle = system._pLive;
  ASSERT_NE(particle, nullptr);
  // 30 updates are a quarter of the 1 s life.
  for (int i = 0; i < 30; ++i) system.fUpdate();
  // A quarter of its life: half way from white to green.
  EXPECT_NEAR((particle->color._ulColor >> 16) & 0xFF, 128, 1);
  EXPECT_EQ((particle->color._ulColor >> 8) & 0xFF, 255u);
  for (int i = 0; i < 30; ++i) system.fUpdate();
  // Half its life: green.
  EXPECT_LE((particle->color._ulColor >> 16) & 0xFF, 2u);
  EXPECT_GE((particle->color._ulColor >> 8) & 0xFF, 253u);
  EXPECT_GE((particle->color._ulColor >> 24) & 0xFF, 253u);
  // After 119 updates the particle is near the end of its life, and its alpha is nearly down to
  // the end colour's.
  for (int i = 0; i < 59; ++i) system.fUpdate();
  EXPECT_LE((particle->color._ulColor >> 24) & 0xFF, 6u);
  // It stays while its life is not below 0, and goes in the first update that finds it below.
  int updates = 119;
  while (particle->_fLife >= 0.0f && updates < 130) {
    system.fUpdate();
    ++updates;
    ASSERT_EQ(system._iCount, 1);
  }
  // About 120 updates, one second in steps of 1/120.
  EXPECT_NEAR(updates, 120, 1);
  // One more update removes the particle and empties the live list.
  system.fUpdate();
  EXPECT_EQ(system._iCount, 0);
  EXPECT_EQ(system._pLive, nullptr);
}

TEST_F(ParticleTest, EmissionPausesAtTheMaximumAndResumesWhenOneIsRemoved) {
  QC_PARTICLE_SYSTEM_EX system(&texture, nullptr);
  // The cap is 10, each life lasts 12 updates, and one particle is born per update, so births
  // outrun deaths and the count stays at the cap for many updates.
  system.fMaxCountSet(10);
  system.fGetPatternParticle()->_fLifeTime = 0.1f;  // 12 ticks
  system.fSetEmissionPerSecond(120.0f);
  system.fStartEmission();
  int highest = 0;
  int atMaximum = 0;
  for (int i = 0; i < 40; ++i) {
    system.fUpdate();
    highest = std::max(highest, system._iCount);
    if (system._iCount == 10) ++atMaximum;
  }
  EXPECT_EQ(highest, 10);
  EXPECT_GT(atMaximum, 10);
  // With no births, every particle's 0.1 s life runs out within these 20 updates.
  system.fStopEmission();
  for (int i = 0; i < 20; ++i) system.fUpdate();
  EXPECT_EQ(system._iCount, 0);
}

TEST_F(ParticleTest, TheExtendedSystemGrowsParticlesAndPushesThemAlongAndAcross) {
  QC_PARTICLE_SYSTEM_EX system(&texture, nullptr);
  // Size runs from the start size to the end size over the life: at half life it is 4 + (20 - 4) /
  // 2 = 12.
  system.fSetStartSize(4.0f);
  system.fSetEndSize(20.0f);
  system.fGetPatternParticle()->_fLifeTime = 1.0f;
  system.fGravitiSet(0.0f, 0.0f);
  system.fSpreadSet(100.0f, 0.0f);
  // Radial acceleration acts along the flight, which is +x here: 100 + 120 x 0.5 = 160 after 60
  // updates.
  system.fSetRadialAccel(120.0f);
  system.fSetEmissionPerSecond(0.5f);
  system.fStartEmission();
  const QS_PARTICLE* particle = system._pLive;
  EXPECT_FLOAT_EQ(particle->size, 4.0f);
  for (int i = 0; i < 60; ++i) system.fUpdate();
  EXPECT_NEAR(particle->size, 12.0f, 0.01f);
  EXPECT_NEAR(particle->_vVelocity.x, 160.0f, 0.01f);  // 0.5 s of 120 along the flight
  EXPECT_NEAR(particle->_vVelocity.y, 0.0f, 0.001f);
  system.fSetRadialAccel(0.0f);
  // Tangential acceleration acts across the flight: one update adds 120 / 120 = 1 to y and leaves
  // x as it was.
  system.fSetTangentAccel(120.0f);
  system.fUpdate();
  EXPECT_NEAR(particle->_vVelocity.y, 1.0f, 0.001f);  // turned towards +y
  EXPECT_NEAR(particle->_vVelocity.x, 160.0f, 0.01f);
}

// Size of the spark picture written for the description tests.
constexpr int kSparkWidth = 8;
constexpr int kSparkHeight = 12;

// The description tests: a resource cache on a folder with the picture "spark.png", installed as
// the engine's cache, and the renderer that turns it into a texture.
class ParticleDescriptionTest : public ParticleTest {
 protected:
  // Writes an 8 x 12 RGBA picture with every byte 0xff into the resource folder, opens the
  // repository, fetches spark.png as a resource that is not yet loaded, and installs the loader as
  // qcRESOUCES.
  void SetUp() override {
    ParticleTest::SetUp();
    _pRender = QT::fRenderer();
    ASSERT_NE(_pRender, nullptr);
    const std::string folder = QC_FILESYS::fGet()->fGetResourceDirectory();
    const std::vector<unsigned char> rgba(kSparkWidth * kSparkHeight * 4, 0xff);
    ASSERT_NE(stbi_write_png((folder + "spark.png").c_str(), kSparkWidth, kSparkHeight, 4, rgba.data(), kSparkWidth * 4),
              0);
    ASSERT_EQ(_loader.fOpenRepository("", ""), 1);
    _pSpark = _loader.fGetResource("spark.png");
    ASSERT_NE(_pSpark, nullptr);
    qcRESOUCES = &_loader;
  }
  void TearDown() override {
    // The global cache is cleared before the base fixture ends, so no later test sees this test's
    // loader.
    qcRESOUCES = nullptr;
    ParticleTest::TearDown();
  }

  QC_RENDER* _pRender = nullptr;
  QC_RESOURCE_LOADER _loader;
  QS_RESOURCE* _pSpark = nullptr;
};

TEST_F(ParticleDescriptionTest, TheDescriptionSetsEveryItemItNames) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<fx texture=\"spark.png\" multiply=\"false\" maxCount=\"50\" spreadAngle=\"0.7\" frequency=\"40\""
      " gravity=\"3 -30\" area=\"40 10\"><lifetime>1.5</lifetime><velocity>10 -120</velocity>"
      "<tangent>3</tangent><radial>-2</radial><startSize>3</startSize><endSize>12</endSize>"
      "<startColor>FF102030</startColor><averColor>0x80FFFFFF</averColor><endColor>00FF0000</endColor></fx>"));
  // The system starts with no texture and no pattern, so everything checked comes from the
  // description.
  QC_PARTICLE_SYSTEM_EX system(nullptr, nullptr);
  fLoadParticleSystem(&system, document.first_child());
  ASSERT_TRUE(_pSpark->fReady()) << "the texture comes from the resource cache";
  // The system holds exactly one subscription to the spark resource.
  EXPECT_EQ(_pSpark->fGetSubsCount(), 1);
  ASSERT_NE(system._pTexture, nullptr);
  EXPECT_EQ(system._pTexture, _pSpark->fGetValue());
  EXPECT_EQ(system._pTexture->fGetWidth(), kSparkWidth);
  EXPECT_EQ(system._iTextureHeight, kSparkHeight);
  // The multiply item set to false gives _bAdditive 0.
  EXPECT_EQ(system._dsDrawSet._bAdditive, 0);
  EXPECT_EQ(system._iMaxCount, 50);
  EXPECT_FLOAT_EQ(system._fSpreadAngle, 0.7f);
  // A frequency of 40 gives 1 / 40 s between births.
  EXPECT_FLOAT_EQ(system._fInterval, 1.0f / 40.0f);
  EXPECT_FLOAT_EQ(system._vGravity.x, 3.0f);
  EXPECT_FLOAT_EQ(system._vGravity.y, -30.0f);
  // Centred on the middle of the 1024 x 768 screen.
  EXPECT_FLOAT_EQ(system._fX0, 492.0f);
  EXPECT_FLOAT_EQ(system._fY0, 379.0f);
  EXPECT_FLOAT_EQ(system._fX1, 532.0f);
  EXPECT_FLOAT_EQ(system._pattern._fLifeTime, 1.5f);
  EXPECT_FLOAT_EQ(system._vVelocity.x, 10.0f);
  EXPECT_FLOAT_EQ(system._vVelocity.y, -120.0f);
  EXPECT_FLOAT_EQ(system._fTangentAccel, 3.0f);
  EXPECT_FLOAT_EQ(system._fRadialAccel, -2.0f);
  EXPECT_FLOAT_EQ(system._fStartSize, 3.0f);
  EXPECT_FLOAT_EQ(system._fEndSize, 12.0f);
  // Colours are read as hex with or without a 0x prefix.
  EXPECT_EQ(static_cast<unsigned long>(system._cStart), 0xFF102030u);
  EXPECT_EQ(static_cast<unsigned long>(system._cAverage), 0x80FFFFFFu);
  EXPECT_EQ(static_cast<unsigned long>(system._cEnd), 0x00FF0000u);

  // A name the cache does not hold gives the default texture; without a cache there is none.
  ASSERT_TRUE(document.load_string("<fx area=\"25\" texture=\"x\"/>"));
  fLoadParticleSystem(&system, document.first_child());
  EXPECT_EQ(system._pTexture, _pRender->_pDefaultTexture);
  // A single area number makes a circle of that radius at the screen centre, and _fX1 is left at
  // 0.
  EXPECT_FLOAT_EQ(system._fX0, 512.0f);
  EXPECT_FLOAT_EQ(system._fX1, 0.0f);
  EXPECT_FLOAT_EQ(system._fRadius, 25.0f);
  EXPECT_EQ(system._iMaxCount, 50);  // missing items keep what they had
  qcRESOUCES = nullptr;
  fLoadParticleSystem(&system, document.first_child());
  EXPECT_EQ(system._pTexture, nullptr);
}

TEST_F(ParticleDescriptionTest, ADescriptionWithoutTextureOrSystemChangesNothing) {
  pugi::xml_document document;
  // Without a texture item the whole description is ignored, even the items it does contain.
  ASSERT_TRUE(document.load_string("<fx maxCount=\"3\" frequency=\"9\"><lifetime>9</lifetime></fx>"));
  QC_PARTICLE_SYSTEM_EX system(&texture, nullptr);
  fLoadParticleSystem(&system, document.first_child());
  EXPECT_EQ(system._pTexture, &texture);
  EXPECT_EQ(system._iMaxCount, 8096);
  EXPECT_FLOAT_EQ(system._fInterval, 1.0f);
  EXPECT_FLOAT_EQ(system._pattern._fLifeTime, 2.0f);

  ASSERT_TRUE(document.load_string("<fx texture=\"spark.png\" maxCount=\"3\"/>"));
  // With a null system the loader fetches no texture, so the resource stays unloaded with no
  // subscriber.
  fLoadParticleSystem(nullptr, document.first_child());
  EXPECT_FALSE(_pSpark->fReady()) << "no system, no subscription";
  EXPECT_EQ(_pSpark->fGetSubsCount(), 0);
}

}  // namespace
