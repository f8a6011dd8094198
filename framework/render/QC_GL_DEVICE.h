// The renderer's graphics device on OpenGL 3.3 core: one shader program (texture times vertex
// colour, or vertex colour alone; point sprites take their texels across the point), the dynamic
// vertex, index and point-vertex buffers, one sampler for the texture filter and address mode,
// blend and depth states, textures, off-screen surfaces and pixel read-back. Owned by QC_RENDER and
// used only by it, on the main thread with its context current. Every operation is quiet on bad
// sizes or handles (nothing is created, 0 or false is answered).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/render/QS_POINT_VERTEX.h"
#include "framework/types/QS_COLOR.h"
#include "framework/types/QS_MATRIX4.h"
#include "framework/types/QS_VERTEX3.h"

namespace QEL {

struct QS_RENDER_TARGET;

class QC_GL_DEVICE {
 public:
  // Sampler filters the device knows.
  enum SAMPLER_FILTER { SAMPLER_POINT = 0, SAMPLER_LINEAR = 1, SAMPLER_ANISOTROPIC = 2 };

  QC_GL_DEVICE() = default;
  ~QC_GL_DEVICE();
  QC_GL_DEVICE(const QC_GL_DEVICE&) = delete;
  QC_GL_DEVICE& operator=(const QC_GL_DEVICE&) = delete;

  // Program, sampler and vertex layouts; false when the context cannot give them.
  bool fCreate();
  bool fHasAnisotropy() const { return _fMaxAnisotropy > 1.0f; }
  // Whether the GL_RENDERER string names a software rasteriser (Mesa's llvmpipe, softpipe, swrast).
  static bool sIsSoftwareRasteriser(const char* renderer);
  // Whether the device knows a primitive kind (QETEC::PRIMITIVE_TYPE) or an address mode
  // (QETEC::ADDRESS_MODE).
  static bool sIsPrimitive(int primitive);
  static bool sIsAddressMode(int mode);

  // The three dynamic buffers at their capacities (counts of vertices, indices, point vertices).
  void fCreateBuffers(int vertices, int indices, int pointVertices);
  void fReleaseBuffers();
  bool fHasBuffers() const { return _uiVertexBuffer != 0; }

  // Device states of a fresh device: depth test off, blending on with source alpha over
  // 1 - source alpha, point sampling with clamped addressing, no texture, no culling.
  void fResetStates();
  void fSetBlend(bool on);
  void fSetAdditive(bool on);
  void fSetDepthTest(bool on);
  void fSetFilter(SAMPLER_FILTER filter);
  // A QETEC::ADDRESS_MODE: clamp U and V, wrap U, wrap V or wrap both. False for any other value,
  // which samples clamped.
  bool fSetAddressMode(int mode);
  void fSetPointSprites(bool on);
  void fSetProjection(const QS_MATRIX4& projection);
  void fSetWorld(const QS_MATRIX4& world);

  // Textures: 32-bit RGBA, one level. Null pixels give a transparent black texture. 0 on failure.
  unsigned long fTextureCreate(int width, int height, const unsigned char* rgba);
  void fTextureDelete(unsigned long texture);
  // Binds the texture for drawing; 0 draws with vertex colour alone.
  void fTextureBind(unsigned long texture);

  // Off-screen surface of the target's size on its texture (created when it has none yet, its
  // storage replaced otherwise, so the texture handle survives). False when incomplete.
  bool fTargetStorage(QS_RENDER_TARGET& target);
  // Frees the surface and depth buffer; with the texture when `withTexture`.
  void fTargetRelease(QS_RENDER_TARGET& target, bool withTexture);
  // Makes the target (or the window's back buffer for null) the drawing destination.
  void fBindDestination(const QS_RENDER_TARGET* target, int width, int height);
  void fClear(QS_COLOR colour, float depth);

  // Draws vertices (and indices, when count > 0) as the primitive kind of a draw set
  // (QETEC::PRIMITIVE_TYPE). False, with nothing drawn, for any other kind.
  bool fDrawBatch(int primitive, const QS_VERTEX3* vertices, int vertexCount, const uint16_t* indices,
                  int indexCount);
  // Writes points into the point ring at `offset` (0 discards the ring's old content) and draws them.
  void fDrawPoints(const QS_POINT_VERTEX* points, int count, int offset);

  // Hands the frame's commands to the driver before it is presented. Drivers that present off
  // screen may not flush on their own and would keep every frame's buffers queued.
  void fFlush();

  // The destination's pixels as RGBA, rows from the top. `bottomUp` tells that the destination
  // keeps its first row at the bottom (the window's back buffer).
  bool fReadPixels(int width, int height, bool bottomUp, std::vector<unsigned char>& rgba);

 private:
  unsigned _uiProgram = 0;
  int _iProjectionLocation = -1;
  int _iWorldLocation = -1;
  int _iTexturedLocation = -1;
  int _iPointSpriteLocation = -1;
  unsigned _uiSampler = 0;
  unsigned _uiBatchArray = 0;   // vertex layout of QS_VERTEX3
  unsigned _uiPointArray = 0;   // vertex layout of QS_POINT_VERTEX
  unsigned _uiVertexBuffer = 0;
  unsigned _uiIndexBuffer = 0;
  unsigned _uiPointBuffer = 0;
  int _iVertexCapacity = 0;
  int _iIndexCapacity = 0;
  int _iPointCapacity = 0;
  float _fMaxAnisotropy = 1.0f;
  int _iMaxTextureSize = 0;
};

}  // namespace QEL
