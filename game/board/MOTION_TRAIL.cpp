/*
 * Implements the trail. Start resets the state and reads the blend mode from the game constants,
 * and the owner then fills _vSprites. Each frame, Update samples the first sprite's position into
 * the newest-first deque, and Render draws every listed sprite at each point.
 */
#include "game/board/MOTION_TRAIL.h"

#include <algorithm>

#include "framework/PRIMITIVES/QC_SPRITE.h"
#include "game/common/MAHJONG_CONSTS.h"

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kWhiteRgb = 0x00FFFFFFu;
constexpr float kAlphaMax = 255.0f;
// The oldest point is drawn at 1 - 1/2.5 of the sprite's size.
constexpr float kShrink = -2.5f;
}  // namespace

void MOTION_TRAIL::Start(float duration, float frequency, int length) {
  _bMultiply = MAHJONG_CONSTS::GetInstance()->_bBlendMultiply;
  _fSinceLast = 0.0f;
  _fElapsed = 0.0f;
  _fFrequency = frequency;
  _iLength = length;
  _points.clear();
  _fDuration = duration;
  _vSprites.clear();
}

void MOTION_TRAIL::Update(float dt) {
  if (_vSprites.empty()) return;
  // The timer only gathers dt until a full period has passed; the sampling update itself adds no
  // dt.
  if (_fFrequency > _fSinceLast) {
    _fSinceLast += dt;
    return;
  }
  _fElapsed += _fSinceLast;
  _fSinceLast = 0.0f;
  if (_fElapsed < _fDuration && _vSprites.front()) _points.push_front(_vSprites.front()->fGetPos());
  // Once recording time ends, no point is added and one is dropped per sample. A push followed by
  // a pop at length keeps at most length - 1 points.
  if (!_points.empty() && (static_cast<int>(_points.size()) >= _iLength || _fElapsed >= _fDuration)) {
    _points.pop_back();
  }
}

void MOTION_TRAIL::fReplaceSprite(QEL::QC_SPRITE* sprite, QEL::QC_SPRITE* replacement) {
  std::replace(_vSprites.begin(), _vSprites.end(), sprite, replacement);
}

void MOTION_TRAIL::Render() {
  if (_vSprites.empty()) return;
  const float count = static_cast<float>(_points.size());
  for (size_t i = 1; i <= _points.size(); ++i) {
    const float step = static_cast<float>(i);
    // Example with 4 points: i=1 gives alpha 191 and scale 0.9, while i=4 gives alpha 0 and scale
    // 0.6.
    const uint32_t alpha = static_cast<uint32_t>((1.0f - step / count) * kAlphaMax);
    const float scale = 1.0f + step / (count * kShrink);
    for (QEL::QC_SPRITE* sprite : _vSprites) {
      if (!sprite) continue;
      if (_bMultiply) sprite->fSetBlendMultiply();
      sprite->fSetColor(QEL::QS_COLOR((alpha << 24) | kWhiteRgb));
      sprite->fRender(_points[i - 1], 0.0f, scale, scale);
      // Colour and scale are reset because these sprites are also drawn elsewhere.
      sprite->fSetColor(QEL::QS_COLOR(kWhite));
      sprite->fSetScale(1.0f, 1.0f, 1.0f);
      if (_bMultiply) sprite->fSetBlendNormal();
    }
  }
}
