// The engine's renderer (qcRENDER, also _context): owns the graphics context of the window, the
// device objects, every texture it loads or creates (filed by native handle), the render targets
// and one dynamic batch into which each frame's meshes are collected in logical coordinates.
// Consecutive draws with an equal draw set and texture reach the device as one submission; the
// statistics count draws, submissions and effective option changes per frame. A frame that would
// show exactly what the last presented one shows (same device calls, same textures, window not
// exposed since) is neither drawn nor presented; a hidden or minimised window draws nothing and is
// drawn again when shown. Main thread only.
// Bad input is quiet: a null draw set or oversized mesh draws nothing, an unreadable image gives
// the 16 x 16 default texture, frame calls out of order answer -1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/render/QC_CAMERA.h"
#include "framework/render/QC_FRAME_RECORD.h"
#include "framework/render/QS_DRAWSET.h"
#include "framework/render/QS_PARTICLE.h"
#include "framework/render/QS_RENDER_TARGET.h"
#include "framework/render/QS_TEXTURE.h"
#include "framework/types/QS_COLOR.h"
#include "framework/types/QS_FALLBACK_LOG.h"
#include "framework/types/QS_MATRIX4.h"
#include "framework/types/QS_POINT.h"
#include "framework/types/QS_TRANSFORM3.h"
#include "framework/types/QS_VERTEX3.h"

namespace QEL {

namespace PLATFORM {
class QC_WINDOW;
class QC_GL_CONTEXT;
}  // namespace PLATFORM

class QC_GL_DEVICE;

class QC_RENDER {
 public:
  static constexpr int MAX_VERTICES = 8192;
  static constexpr int MAX_INDICES = MAX_VERTICES * 3 - 6;  // 24 570
  static constexpr int MAX_POINT_VERTICES = 4096;
  static constexpr int POINT_CHUNK = 512;
  // Target ids are taken from a 16-bit counter.
  static constexpr size_t MAX_TARGETS = 65536;
  static constexpr int DEFAULT_TEXTURE_SIZE = 16;
  // Images wider or taller than this (or than the device allows) are refused.
  static constexpr int TEXTURE_SIDE_LIMIT = 8192;
  static constexpr uint32_t DEFAULT_CLEAR_COLOR = 0xff444444u;
  // _iSceneState values.
  static constexpr int SCENE_FRAME = 0;
  static constexpr int SCENE_IDLE = 1;
  static constexpr int SCENE_TARGET = 2;
  // fBeginScene results.
  static constexpr int FRAME_OPEN = 1;
  static constexpr int FRAME_SKIPPED = -1;
  static constexpr int FRAME_DEVICE_RESET = -110;
  // Line vertices sit this far towards the viewer.
  static constexpr float LINE_DEPTH = 1.0f;

  QC_RENDER();
  ~QC_RENDER();
  QC_RENDER(const QC_RENDER&) = delete;
  QC_RENDER& operator=(const QC_RENDER&) = delete;

  // Creates the context on the window, the device at the logical screen size windowed and the
  // default texture; selects the 2D scene. 1, or -1 when the context, the device or the default
  // texture fails.
  int fInit(PLATFORM::QC_WINDOW* window, float zNear, float zFar);
  // Logical resolution and presentation; nothing when all four equal the current values.
  void fResolutionChange(int width, int height, bool fullScreen, bool keepAspect);
  void fSetClearColor(QS_COLOR colour) { _cClearColor = colour; }
  bool fIsFullScreen() const { return _bFullScreen; }

  // 1 frame open; -1 not idle, device lost or window hidden; -110 device reset now (frame skipped).
  int fBeginScene();
  // -1 without an open frame; else submits, presents (unless the frame equals the last presented
  // one) and answers 0.
  int fEndScene();
  // The next frame is drawn and presented even when it equals the last one.
  void fInvalidate() { _bRedraw = true; }

  QS_TEXTURE* fTextureLoad(const char* file);
  // An encoded image of `size` bytes at the address `data`; the name only goes to the fallback log.
  QS_TEXTURE* fTextureLoadMemory(unsigned long data, int size, const char* name);
  // A decoded picture: `width` x `height` RGBA pixels, rows from the top.
  QS_TEXTURE* fTextureLoadPixels(const unsigned char* rgba, int width, int height);
  // Notes a picture that was asked for and answered with the default texture (a cache that knows
  // no such name calls it too).
  void fNoteFallback(const std::string& name) { _lTextureFallbacks.fNote(name); }
  // Every picture answered with the default texture since the renderer was made.
  const QS_FALLBACK_LOG& fTextureFallbacks() const { return _lTextureFallbacks; }
  // An empty (transparent black) texture; null for sizes the device cannot hold.
  QS_TEXTURE* fTextureCreate(int width, int height);
  // 1 when the texture was filed here and is now freed; -1 for null, the default texture or a record
  // that was not filed (its native texture is released all the same, unless a target owns it).
  int fTextureRelease(QS_TEXTURE* texture);

  // Null for sizes the device cannot hold.
  QS_RENDER_TARGET* fTargetCreate(int width, int height);
  // 1, or -1 when not idle or without a target.
  int fBeginTarget(QS_RENDER_TARGET* target);
  // 0, or -1 when no target is open.
  int fEndTarget();

  // The local matrix becomes the transform's own matrix (parents not consulted); null: identity.
  void fSetLocalTransform(const QS_TRANSFORM3* transform);
  void fDraw(const QS_VERTEX3* vertices, QS_TEXTURE* texture, const QS_DRAWSET* drawSet, int vertexCount,
             const uint16_t* indices, int indexCount);
  // The particle list from `first` as points (maxCount is not used).
  void fDraw(const QS_PARTICLE* first, QS_TEXTURE* texture, const QS_DRAWSET* drawSet, int maxCount);
  // A one-pixel line in absolute logical coordinates; the local matrix is the identity afterwards.
  void fRenderLine(int x1, int y1, int x2, int y2, QS_COLOR colour);
  void fSetScene2D();
  void fSetScene3D();
  void fSetRenderOptions(const QS_DRAWSET* drawSet);
  // Submits the batch.
  void Render();

  // Pixels of the screen's back buffer (submitting the batch first) or of a target, as RGBA rows
  // from the top. Meant for screenshots inside a frame; false without a device.
  bool fReadScreen(std::vector<unsigned char>& rgba, int& width, int& height);
  bool fReadTarget(const QS_RENDER_TARGET* target, std::vector<unsigned char>& rgba);

  static QC_RENDER* _context;  // the instance, not owned

  // Statistics of the current frame.
  int _iDrawCalls = 0;
  int _iFlushes = 0;
  int _iStateChanges = 0;
  int _iSubmittedVertices = 0;
  int _iSubmittedIndices = 0;
  // Writes of the sampler filter since the device was made (not reset per frame).
  int _iFilterChanges = 0;
  // Since the device was made: batches refused for a primitive kind outside QETEC::PRIMITIVE_TYPE,
  // and draw sets whose address mode is outside QETEC::ADDRESS_MODE (sampled clamped).
  int _iRefusedDraws = 0;
  int _iUnknownAddressModes = 0;
  // Since the renderer was made: frames presented, and frames left out for equalling the last
  // presented one.
  int _iPresentedFrames = 0;
  int _iSkippedFrames = 0;

  QS_DRAWSET _dsCurrent;
  QS_TEXTURE* _pCurrentTexture = nullptr;  // not owned
  const int _iMaxVertices = MAX_VERTICES;
  const int _iMaxPointVertices = MAX_POINT_VERTICES;
  QS_TEXTURE* _pDefaultTexture = nullptr;  // owned, filed in _mTextures
  int _iSceneState = SCENE_IDLE;
  QS_COLOR _cClearColor{DEFAULT_CLEAR_COLOR};
  std::map<unsigned long, QS_TEXTURE*> _mTextures;    // owned records by native handle
  std::map<unsigned, QS_RENDER_TARGET*> _mTargets;     // owned
  float _fNear = 0.1f;
  float _fFar = 0.0f;
  QS_MATRIX4 _mLocal;
  QS_MATRIX4 _mProjection;  // the screen's projection, stretch included
  QS_MATRIX4 _mStretch;
  QC_CAMERA _tCamera2D;
  QC_CAMERA _tCamera3D;
  QC_CAMERA* _pCurrentCamera = &_tCamera2D;
  int _iBatchVertices = 0;
  int _iBatchIndices = 0;
  int _iPointOffset = 0;
  QS_POINT _ptRequested;
  QS_POINT _ptBackBuffer;
  QS_POINT _ptDesktop;  // desktop size in pixels, read when the device is made; full screen with kept aspect fills it
  bool _bFullScreen = false;
  bool _bKeepAspect = false;

 private:
  void sResetDevice();
  // The draw set the device states match after a reset: alpha blending and the 2D scene.
  static QS_DRAWSET sResetDrawSet();
  void fBuildProjection();
  // Perspective of the logical view with the given aspect; flipped rows for off-screen surfaces.
  QS_MATRIX4 fPerspective(float aspect, bool flipRows);
  void fBindTexture(QS_TEXTURE* texture);
  QS_TEXTURE* fFileTexture(unsigned long handle, int width, int height);
  // Notes the name; the default texture, or (without one) the record without image after the message.
  QS_TEXTURE* fFallbackTexture(const std::string& name);
  // fTextureLoadPixels for a picture of that name.
  QS_TEXTURE* fTexturePixels(const unsigned char* rgba, int width, int height, const std::string& name);
  bool fIsTargetTexture(unsigned long handle) const;
  void fLoadCameraAndProjection();
  // Before a device call the frame's stream cannot hold: what was kept so far reaches the device.
  void fGoLive() { _tFrame.fGoLive(); }

  PLATFORM::QC_GL_CONTEXT* _pContext = nullptr;  // owned
  QC_GL_DEVICE* _pDevice = nullptr;              // owned
  std::vector<QS_VERTEX3> _vBatchVertices;
  std::vector<uint16_t> _vBatchIndices;
  std::vector<QS_POINT_VERTEX> _vPointChunk;
  uint16_t _uiNextTargetId = 0;
  QS_TEXTURE _tNoImage;                         // handed out when even the default texture is missing
  QS_FALLBACK_LOG _lTextureFallbacks;
  const QS_MATRIX4* _pActiveProjection = nullptr;  // the projection loaded on the device
  QC_FRAME_RECORD _tFrame;      // the frame being drawn
  QC_FRAME_RECORD _tLastFrame;  // the last frame presented
  // Grows whenever a texture or a target's content may have changed.
  unsigned _uiContentVersion = 0;
  unsigned _uiPresentedVersion = 0;
  bool _bRedraw = true;
};

}  // namespace QEL
