/*
 * Builds and draws the in-game HUD: the bottom bar with its moves, score, special-tile and time
 * fields, the multiplier gauge with its digit and pulsing glow, and two side columns with the
 * ability and bonus items, their slots and the bonus charge gauge. The constructor creates its
 * sprites and gauges from named pictures and places the fixed panels. Update advances the bonus
 * flash and the glow, then the inner menu. Render takes the column row from the ability icon that
 * SetPositonsOfAbilititesAndBonuses placed, and reads the profile's slot counts and its second
 * bonus's charge.
 */
#include "game/hud/GAME_MENU.h"

#include <algorithm>

#include "framework/types/QS_CONSTANTS.h"
#include "framework/types/QS_POINT.h"
#include "game/common/MAHJONG_CONSTS.h"
#include "game/common/PLAYER_PROFILE.h"

namespace {

using QEL::siSCREEN_HEIGHT;
using QEL::siSCREEN_WIDTH;

constexpr float kWidth = static_cast<float>(siSCREEN_WIDTH);
constexpr float kHeight = static_cast<float>(siSCREEN_HEIGHT);
// The bottom bar: the moves field on the left back, the score field on the right back, the
// multiplier gauge at the right end; the special tiles and time fields between the bar and the
// side columns.
constexpr float kBarY = 750.0f;
constexpr float kLeftBackX = 400.0f;
constexpr float kRightBackX = 600.0f;
constexpr float kSpecialBackX = 205.0f;
constexpr float kTimeBackX = 820.0f;
constexpr float kMultGaugeX = 704.0f;
constexpr float kMultGaugeY = 734.0f;
constexpr float kMultGlowX = 987.0f;
constexpr float kMultGlowY = 791.0f;
// A field's text stands this far right of and below the field's centre (its icon is on the left).
constexpr int kTextDx = 10;
constexpr int kTextDy = 2;
// The multiplier digit against the gauge's centre.
constexpr float kDigitDx = 2.0f;
constexpr float kDigitDy = -2.0f;
// The side columns' background reaches this far below the screen; the items stand this far above
// their placed row.
constexpr float kSlotsBackBelow = 150.0f;
constexpr float kItemsRaise = 20.0f;
// The digit pictures hold 20 frames; each digit is drawn (texture width / 19) wide.
constexpr int kDigitWidthDivisor = 19;
constexpr int kAlphaShift = 24;
constexpr uint32_t kRgbMask = 0x00FFFFFFu;
constexpr float kPercent = 100.0f;

// Where a field's value is written.
QEL::QS_POINT sTextPos(const QEL::QC_SPRITE& field) {
  const QEL::QS_VECTOR2 pos = field.fGetPos();
  return QEL::QS_POINT(static_cast<int>(pos.x + static_cast<float>(kTextDx)),
                       static_cast<int>(pos.y + static_cast<float>(kTextDy)));
}

}  // namespace

GAME_MENU::GAME_MENU(PLAYER_PROFILE* profile) {
  // The gauge and panel helpers return newly allocated objects, which reset hands to unique_ptr.
  _pBonusGauge.reset(fGauge("Bonus_progres.png", BONUS_GAUGE_SIZE, 0.0f, 0.0f));
  _pBonusFull = std::make_unique<QEL::QC_SPRITE>(_pictures.fGet("full_bonus_pbar.png"));
  // Runs before the digit sprites exist, so it only records the frame; the loop below applies it
  // once the sprites are made.
  MultiplierSet(1);
  ScoreSet(0);
  _pSlotsBack = std::make_unique<QEL::QC_SPRITE>(_pictures.fGet("Slots_back.png"));
  // fRenderColumns pushes both columns outward by _fSlotsOffset, so this decides how far out they
  // start.
  _fSlotsOffset = SLOTS_OFFSET_HIDDEN;
  _pLeftBack.reset(fPanel("Left_back.png", kLeftBackX, kBarY));
  _pRightBack.reset(fPanel("Right_back.png", kRightBackX, kBarY));
  _pSpecialBack.reset(fPanel("Special_back.png", kSpecialBackX, kBarY));
  _pTimeBack.reset(fPanel("Time_back.png", kTimeBackX, kBarY));
  // The moves and money panels share the left and right backs' positions and are drawn over them.
  _pStepBack.reset(fPanel("Step_back.png", kLeftBackX, kBarY));
  _pMoneyPanel.reset(fPanel("Money.png", kRightBackX, kBarY));
  _pMultGauge.reset(fGauge("mult_back.png", MULT_GAUGE_SIZE, kMultGaugeX, kMultGaugeY));
  QEL::QS_TEXTURE* digits = _pictures.fGet("Multiplier_numbers.png");
  QEL::QS_TEXTURE* digitsLit = _pictures.fGet("Multiplier_numbers_select.png");
  _pMultDigits = std::make_unique<QEL::QC_SPRITE>(digits);
  _pMultDigitsLit = std::make_unique<QEL::QC_SPRITE>(digitsLit);
  for (QEL::QC_SPRITE* sprite : {_pMultDigits.get(), _pMultDigitsLit.get()}) {
    // Pairs each sprite with its own texture, so a missing picture leaves only that sprite without
    // a size.
    const QEL::QS_TEXTURE* texture = sprite == _pMultDigits.get() ? digits : digitsLit;
    // A digit is a 19th of the picture width: a 380-wide picture gives 20-wide digits.
    if (texture) sprite->fSetSize(texture->fGetWidth() / kDigitWidthDivisor, texture->fGetHeight());
    sprite->fCalculateHotSpot(QEL::QETEC::HS_CENTER, 0.0f, 0.0f);
    // Shows the frame MultiplierSet recorded earlier, frame 0 for multiplier 1.
    sprite->fSetFrame(MAX_MULTIPLIER_DIGIT, 1, _iMultDigitFrame);
  }
  _pMultGlow.reset(fPanel("Multiplier_green.png", kMultGlowX, kMultGlowY));
  _bBlur = false;
  _pBonusSlot = std::make_unique<QEL::QC_SPRITE>(_pictures.fGet("Bonus_Slot1.png"));
  _pSkillSlot = std::make_unique<QEL::QC_SPRITE>(_pictures.fGet("Skill_Slot1.png"));
  // The profile is not used by the setup; both items always get the same pictures.
  SetupAbilitiesAndBonuses(profile);
}

// The caller owns the returned sprite. Its hot spot is centred, so (x, y) is its centre.
QEL::QC_SPRITE* GAME_MENU::fPanel(const char* picture, float x, float y) {
  auto* sprite = new QEL::QC_SPRITE(_pictures.fGet(picture));
  sprite->fCalculateHotSpot(QEL::QETEC::HS_CENTER, 0.0f, 0.0f);
  sprite->fSetPos(QEL::QS_VECTOR2(x, y));
  return sprite;
}

QEL::QC_GUI_ANIMATION_BAR* GAME_MENU::fGauge(const char* picture, int size, float x, float y) {
  auto* gauge = new QEL::QC_GUI_ANIMATION_BAR(0, _pictures.fGet(picture), GAUGE_COLUMNS, GAUGE_ROWS, GAUGE_FRAMES);
  gauge->fSetSize(size, size);
  gauge->fSetPos(x, y, 0.0f);
  gauge->fSetPercent(0.0f);
  return gauge;
}

void GAME_MENU::SetupAbilitiesAndBonuses(PLAYER_PROFILE*) {
  _abilityItem.fSetUp(ABILITY_ID, ABILITY_BUTTON_PICTURE, "Skill3_s.png");
  _bonusItem.fSetUp(BONUS_ID, BONUS_BUTTON_PICTURE, "Bonus1_2s.png");
}

void GAME_MENU::SetPositonsOfAbilititesAndBonuses() {
  // Both items share one row, ITEM_INSET_Y above the bottom: the ability at the left inset and the
  // bonus mirrored at the right.
  const int y = siSCREEN_HEIGHT - ITEM_INSET_Y;
  _abilityItem.fSetPos(ITEM_INSET_X, y);
  _bonusItem.fSetPos(siSCREEN_WIDTH - ITEM_INSET_X, y);
}

int GAME_MENU::Update(float dt) {
  UpdateEffects(dt);
  return _menu.fUpdate();
}

void GAME_MENU::UpdateEffects(float dt) {
  GAME_ITEM& bonus = _bonusItem;
  if (bonus._bFlashing) {
    bonus._fFlashTime += dt;
    // One flash lasts the growth, fade and delay times together: 0.2 + 0.3 + 0.5 gives a new flash
    // every second.
    if (bonus._fFlashTime >= _fScaleDur + _fFadeDurr + _fFlashDelay) {
      ++bonus._iFlashes;
      bonus._fFlashTime = 0.0f;
      // Restores full size and opaque white, since fRenderBonusFlash lowered the alpha during the
      // fade.
      _pBonusFull->fSetScale(1.0f, 1.0f, 1.0f);
      _pBonusFull->fSetColor(QEL::QS_COLOR(QEL::QC_SPRITE::WHITE));
      // Stops after _iFlashCount flashes, counted from zero since GAME_ITEM::fActivate.
      if (bonus._iFlashes >= _iFlashCount) bonus._bFlashing = false;
    }
  }
  if (!_bBlur) return;
  // Fade in, hold, fade out, rest; "cicles_count" times. The alpha goes into the glow's colour.
  int alpha = fGetMultGlowAlpha();
  // Phase 1: T1 runs from 0 to the fade time while the alpha rises. For example, with a fade of
  // 0.5, T1 at 0.25 gives half of OPAQUE.
  if (_fBlurT1 <= _fBlurFade) {
    _fBlurT1 += dt;
    const float ratio = _fBlurFade > 0.0f ? _fBlurT1 / _fBlurFade : 1.0f;
    alpha = std::min(OPAQUE, static_cast<int>(ratio * OPAQUE));
  } else if (_fBlurT2 < _fBlurDelay) {
    _fBlurT2 += dt;
  } else if (_fBlurT1 <= 2.0f * _fBlurFade) {
    _fBlurT1 += dt;
    const float ratio = _fBlurFade > 0.0f ? (_fBlurT1 - _fBlurFade) / _fBlurFade : 1.0f;
    alpha = std::max(0, static_cast<int>((1.0f - ratio) * OPAQUE));
  } else if (_fBlurT2 < 2.0f * _fBlurDelay) {
    _fBlurT2 += dt;
  } else if (_iBlurCycle < _iBlurCycles - 1) {
    ++_iBlurCycle;
    _fBlurT1 = _fBlurT2 = 0.0f;
  } else {
    _bBlur = false;
  }
  // Only the top byte changes; the glow keeps its RGB.
  const uint32_t rgb = _pMultGlow->fGetColor(0)._ulColor & kRgbMask;
  _pMultGlow->fSetColor(QEL::QS_COLOR((static_cast<uint32_t>(alpha) << kAlphaShift) | rgb));
}

// Reads the glow's alpha from the top byte of its first colour.
int GAME_MENU::fGetMultGlowAlpha() const { return static_cast<int>(_pMultGlow->fGetColor(0)._ulColor >> kAlphaShift); }

void GAME_MENU::Render(QEL::QC_FONT* font, int moves, std::string timeText, int specsLeft, PLAYER_PROFILE* profile) {
  for (QEL::QC_SPRITE* panel : {_pLeftBack.get(), _pRightBack.get(), _pMoneyPanel.get()}) panel->fRender();
  _pMultGauge->fRender();
  for (QEL::QC_SPRITE* panel : {_pStepBack.get(), _pSpecialBack.get(), _pTimeBack.get()}) panel->fRender();
  fRenderTexts(font, moves, timeText, specsLeft);

  const QEL::QS_VECTOR2 gauge = _pMultGauge->fGetPos();
  // While the glow runs, the lit digit takes the glow's colour and so fades with it.
  QEL::QC_SPRITE* digit = _bBlur ? _pMultDigitsLit.get() : _pMultDigits.get();
  if (_bBlur) digit->fSetColor(_pMultGlow->fGetColor(0));
  digit->fRender(gauge.x + kDigitDx, gauge.y + kDigitDy, 0.0f, 1.0f, 1.0f);

  fRenderColumns(profile);
  _menu.fRender();
}

void GAME_MENU::fRenderTexts(QEL::QC_FONT* font, int moves, const std::string& timeText, int specsLeft) {
  // Without a font no values are written, but the columns and gauge are still drawn.
  if (!font) return;
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  // The font's anchor and colour are saved and restored at the end, so other users of the font see
  // them unchanged.
  const QEL::QETEC::HOT_SPOT anchor = font->fGetHotSpot();
  const QEL::QS_COLOR color = font->fGetColor();
  // Each value centred in its field, right of the field's icon.
  font->fSetHotSpot(QEL::QETEC::HS_CENTER);
  font->fSetColor(static_cast<int>(consts->_clrMoney._ulColor));
  // The score text goes on the money panel, in the money colour.
  const QEL::QS_POINT score = sTextPos(*_pMoneyPanel);
  font->Render(score.x, score.y, _szScore.c_str());
  font->fSetColor(static_cast<int>(consts->_clrScore._ulColor));
  const QEL::QS_POINT step = sTextPos(*_pStepBack);
  font->fRender(step.x, step.y, L"%i", moves);
  const QEL::QS_POINT special = sTextPos(*_pSpecialBack);
  font->fRender(special.x, special.y, L"%i", specsLeft);
  const QEL::QS_POINT time = sTextPos(*_pTimeBack);
  font->Render(time.x, time.y, timeText.c_str());
  font->fSetHotSpot(anchor);
  font->fSetColor(static_cast<int>(color._ulColor));
}

void GAME_MENU::fRenderColumns(PLAYER_PROFILE* profile) {
  // The offset moves the left column left and the right column right; at 0 they sit at their
  // insets.
  const float left = ITEM_INSET_X - _fSlotsOffset;
  const float right = kWidth - ITEM_INSET_X + _fSlotsOffset;
  // The column backgrounds: the picture on the left, mirrored on the right.
  _pSlotsBack->fCalculateHotSpot(QEL::QETEC::HS_BOTTOM_LEFT, 0.0f, 0.0f);
  _pSlotsBack->fSetTexelCoord(0.0f, 0.0f, 1.0f, 1.0f);
  // Anchored bottom-left at the screen height plus 150, so the picture's bottom lies below the
  // screen.
  _pSlotsBack->fRender(-_fSlotsOffset, kHeight + kSlotsBackBelow, 0.0f, 1.0f, 1.0f);
  _pSlotsBack->fCalculateHotSpot(QEL::QETEC::HS_BOTTOM_RIGHT, 0.0f, 0.0f);
  // The swapped horizontal texture coordinates mirror the picture for the right column.
  _pSlotsBack->fSetTexelCoord(1.0f, 0.0f, 0.0f, 1.0f);
  _pSlotsBack->fRender(kWidth + _fSlotsOffset, kHeight + kSlotsBackBelow, 0.0f, 1.0f, 1.0f);

  // The items stand a little above the row they were placed on, each on its column's first slot;
  // further slots follow below (out of view with the screen's height).
  const int itemsY = static_cast<int>(_abilityItem.fGetIconPos().y - kItemsRaise);
  // Draws count slot pictures downward from the items' row, SLOT_SPACING apart, with x cut to
  // whole pixels.
  const auto slots = [itemsY](QEL::QC_SPRITE& slot, int count, float x) {
    for (int i = 0; i < count; ++i) {
      slot.fRender(static_cast<float>(static_cast<int>(x)), static_cast<float>(itemsY + i * SLOT_SPACING), 0.0f, 1.0f,
                   1.0f);
    }
  };
  // Without a profile no slot pictures are drawn, but the items and the gauge still are, the gauge
  // at 0%.
  if (profile) {
    slots(*_pSkillSlot, profile->_iAbilitySlots, left);
    slots(*_pBonusSlot, profile->_iBonusSlots, right);
  }
  _abilityItem.fRender(static_cast<int>(left), itemsY);
  _bonusItem.fRender(static_cast<int>(right), itemsY);

  const QEL::QC_AUTOBUTTON5* bonusButton = _bonusItem.fGetButton();
  // The gauge follows the bonus button, which the item's fRender has just moved.
  const float bonusY = bonusButton ? bonusButton->fGetPos().y : static_cast<float>(itemsY);
  float percent = 0.0f;
  if (profile && profile->_vBonuses.size() > 1) {
    // Index 1 is the second record, which is bonus id 2 in a new profile.
    const PLAYER_PROFILE::Bonus& reshuffle = profile->_vBonuses[1];
    // The charge as a percentage of recover: a charge of 6 out of 10 gives 60, and a recover of 0
    // shows as full.
    percent = reshuffle._iRecover > 0
                  ? static_cast<float>(reshuffle._iCharge) / static_cast<float>(reshuffle._iRecover) * kPercent
                  : kPercent;
  }
  _pBonusGauge->fSetPercent(percent);
  _pBonusGauge->fSetPos(right, bonusY, 0.0f);
  _pBonusGauge->fRender();
  if (_bonusItem._bFlashing) fRenderBonusFlash(right, bonusY);
}

// The flash grows while it is opaque and keeps its grown scale while it fades.
float GAME_MENU::fBonusFlashScale() const {
  // With no growth time the flash shows at _fIncrToScale at once.
  if (_fScaleDur <= 0.0f) return _fIncrToScale;
  const float t = std::min(_bonusItem._fFlashTime, _fScaleDur);
  // Grows linearly up to the growth time: increment 1, growth time 0.5 and t 0.5 give 1 + 0.5 /
  // (0.5 × 2) = 1.5.
  return _fIncrToScale + t / (_fScaleDur * (_fIncrToScale + 1.0f));
}

void GAME_MENU::fRenderBonusFlash(float x, float y) {
  const float t = _bonusItem._fFlashTime;
  const float scale = fBonusFlashScale();
  // While it grows, the flash keeps the opaque white that UpdateEffects set.
  if (t > _fScaleDur) {
    // Past the fade (the wait before the next flash) the flash stays invisible.
    const float faded = _fFadeDurr > 0.0f ? std::min(1.0f, (t - _fScaleDur) / _fFadeDurr) : 1.0f;
    // The alpha falls from OPAQUE to 0 over the fade; halfway through it is half.
    const auto alpha = static_cast<uint32_t>((1.0f - faded) * OPAQUE);
    _pBonusFull->fSetColor(QEL::QS_COLOR((alpha << kAlphaShift) | kRgbMask));
  }
  _pBonusFull->fRender(x, y, 0.0f, scale, scale);
}

void GAME_MENU::ScoreSet(int score) {
  _iScore = score;
  _szScore = std::to_string(score);
}

void GAME_MENU::MultiplierSet(int multiplier) {
  // A multiplier of zero or below is shown as 1.
  if (multiplier <= 0) multiplier = 1;
  _iMultiplier = multiplier;
  // Above the digit count only the value is stored, and the digit keeps its last frame.
  if (multiplier > MAX_MULTIPLIER_DIGIT) return;
  // The frame is the multiplier minus 1, so multiplier 3 shows frame 2.
  _iMultDigitFrame = multiplier - 1;
  for (QEL::QC_SPRITE* sprite : {_pMultDigits.get(), _pMultDigitsLit.get()}) {
    if (sprite) sprite->fSetFrame(MAX_MULTIPLIER_DIGIT, 1, _iMultDigitFrame);
  }
}

void GAME_MENU::StartMultiplierBlur() {
  // Restarts from phase 1 and cycle 0, even while a glow is running.
  _fBlurT1 = _fBlurT2 = 0.0f;
  _iBlurCycle = 0;
  _bBlur = true;
}

void GAME_MENU::Reactivate() {
  // Enables the bonus button only; unlike GAME_ITEM::fActivate it starts no flash.
  if (QEL::QC_AUTOBUTTON5* button = _bonusItem.fGetButton()) button->fActivate();
}

void GAME_MENU::fSetCallBack(GAME_MENU_CALL_BACK slot, std::function<void()> callback) {
  _menu.fSetCallBack(slot, std::move(callback));
}
