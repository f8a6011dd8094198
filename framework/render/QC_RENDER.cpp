/*
 * Collects draws into CPU-side vertex and index arrays and hands each batch to the device through
 * `_tFrame` whenever the draw set, texture or batch capacity changes. Each frame is recorded
 * between fBeginScene and fEndScene and compared with the last presented one, so an identical
 * frame is counted and not swapped. `_uiContentVersion` is raised whenever textures, targets or
 * the device change, which forces the next frame to be presented. Textures are decoded with
 * stb_image and filed by native handle, with a fallback texture on failure. Off-screen targets are
 * drawn between fBeginTarget and fEndTarget, and only while no frame is open.
 */
#include "framework/render/QC_RENDER.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "framework/platform/QC_GL_CONTEXT.h"
#include "framework/platform/QC_PLATFORM.h"
#include "framework/platform/QC_WINDOW.h"
#include "framework/render/QC_GL_DEVICE.h"
#include "framework/types/QS_CONSTANTS.h"

namespace QEL {

// The one current renderer: set by the constructor, and cleared by the destructor only while it
// still points at that instance.
QC_RENDER* QC_RENDER::_context = nullptr;

namespace {

constexpr int kRgbaChannels = 4;
// Puts a one-pixel line on the centres of the pixels its logical coordinates name.
constexpr float kPixelCentre = 0.5f;

// Worked cases: FILTER_LINEAR gives linear. Any value at or above FILTER_ANISOTROPIC gives
// anisotropic when the device has anisotropy, otherwise linear. Every other value samples points.
QC_GL_DEVICE::SAMPLER_FILTER sSamplerFor(int filter, bool anisotropy) {
  if (filter == QETEC::FILTER_LINEAR) return QC_GL_DEVICE::SAMPLER_LINEAR;
  if (filter >= QETEC::FILTER_ANISOTROPIC) {
    return anisotropy ? QC_GL_DEVICE::SAMPLER_ANISOTROPIC : QC_GL_DEVICE::SAMPLER_LINEAR;
  }
  return QC_GL_DEVICE::SAMPLER_POINT;
}

}  // namespace

// The batch and point arrays are sized to full capacity once, so fDraw and the particle fDraw
// write by index and never grow them.
QC_RENDER::QC_RENDER() {
  _context = this;
  _vBatchVertices.resize(MAX_VERTICES);
  _vBatchIndices.resize(MAX_INDICES);
  _vPointChunk.resize(POINT_CHUNK);
}

// The device is deleted before the context, so its objects are released while their context still
// exists.
QC_RENDER::~QC_RENDER() {
  if (_pDevice) {
    for (auto& entry : _mTextures) {
      _pDevice->fTextureDelete(entry.first);
      delete entry.second;
    }
    for (auto& entry : _mTargets) {
      _pDevice->fTargetRelease(*entry.second, true);
      delete entry.second;
    }
  }
  delete _pDevice;
  delete _pContext;
  if (_context == this) _context = nullptr;
}

// Returns 1 on success and -1 on a second call or any failure. A failed device creation rolls back
// both the device and the context. A failed default texture returns -1 but keeps both.
int QC_RENDER::fInit(PLATFORM::QC_WINDOW* window, float zNear, float zFar) {
  if (_pContext) return -1;
  _fNear = zNear;
  _fFar = zFar;
  _pContext = PLATFORM::QC_GL_CONTEXT::fCreate(window);
  if (!_pContext) return -1;
  _pDevice = new QC_GL_DEVICE();
  if (!_pDevice->fCreate()) {
    delete _pDevice;
    _pDevice = nullptr;
    delete _pContext;
    _pContext = nullptr;
    return -1;
  }
  _tFrame.fAttach(_pDevice);
  PLATFORM::fGetDesktopSize(_ptDesktop.x, _ptDesktop.y);
  fResolutionChange(siSCREEN_WIDTH, siSCREEN_HEIGHT, false, false);
  _pDefaultTexture = fTextureCreate(DEFAULT_TEXTURE_SIZE, DEFAULT_TEXTURE_SIZE);
  if (!_pDefaultTexture) return -1;
  fSetScene2D();
  return 1;
}

QS_DRAWSET QC_RENDER::sResetDrawSet() {
  QS_DRAWSET drawSet;
  drawSet._bAlphaBlend = 1;
  drawSet._bScene2D = 1;
  return drawSet;
}

// Does nothing when no argument changed. The back buffer takes the requested size, except in full
// screen with kept aspect, where it takes the desktop size.
void QC_RENDER::fResolutionChange(int width, int height, bool fullScreen, bool keepAspect) {
  if (width == _ptRequested.x && height == _ptRequested.y && fullScreen == _bFullScreen &&
      keepAspect == _bKeepAspect) {
    return;
  }
  _ptRequested = QS_POINT(width, height);
  _bFullScreen = fullScreen;
  _bKeepAspect = keepAspect;
  _ptBackBuffer = _ptRequested;
  if (fullScreen && keepAspect) _ptBackBuffer = _ptDesktop;
  sResetDevice();
}

// Rebuilds all that the device held and raises the content version, so the next frame is presented
// even if it matches the last one.
void QC_RENDER::sResetDevice() {
  if (!_pDevice) return;
  fGoLive();
  _bRedraw = true;
  ++_uiContentVersion;
  // What the device held is gone: the batch, the ring position and every target's content.
  _pDevice->fReleaseBuffers();
  // Target storage is released without the texture, so each target's texture handle survives the
  // rebuild when fTargetStorage remakes its surface below.
  for (auto& entry : _mTargets) _pDevice->fTargetRelease(*entry.second, false);
  _iBatchVertices = 0;
  _iBatchIndices = 0;
  _iPointOffset = 0;

  _pDevice->fCreateBuffers(MAX_VERTICES, MAX_INDICES, MAX_POINT_VERTICES);
  for (auto& entry : _mTargets) _pDevice->fTargetStorage(*entry.second);

  _dsCurrent = sResetDrawSet();
  _pDevice->fResetStates();
  _pCurrentTexture = nullptr;

  _mStretch.fIdentity();
  // Clamped to 1 so the aspect ratios below never divide by zero.
  const int width = std::max(_ptRequested.x, 1);
  const int height = std::max(_ptRequested.y, 1);
  // Worked case: a 1920x1080 back buffer with 800x600 requested gives rx = 2.4 and ry = 1.8. The x
  // scale becomes 0.75, narrowing the picture so it keeps its 4:3 shape inside 16:9.
  if (_bKeepAspect && (_ptBackBuffer.x != width || _ptBackBuffer.y != height)) {
    const float rx = static_cast<float>(_ptBackBuffer.x) / static_cast<float>(width);
    const float ry = static_cast<float>(_ptBackBuffer.y) / static_cast<float>(height);
    if (rx > ry) _mStretch._fData[0] = ry / rx;
    if (ry > rx) _mStretch._fData[5] = rx / ry;
  }
  fBuildProjection();
  _tCamera2D.fReset(_ptRequested.x, _ptRequested.y);
  _tCamera3D.fReset(_ptRequested.x, _ptRequested.y);
  _pActiveProjection = &_mProjection;
  fLoadCameraAndProjection();
}

// yScale is 1 / tan(sfPI8), and xScale divides it by a positive aspect. When the far plane is 0,
// it is derived once as (height + 1) / tan(sfPI8) and stored, so later calls and resolution
// changes keep that value. `flipRows` negates the y scale; it is used for render targets.
QS_MATRIX4 QC_RENDER::fPerspective(float aspect, bool flipRows) {
  const float height = static_cast<float>(_ptRequested.y);
  if (_fFar == 0.0f) _fFar = 2.0f * ((height + 1.0f) / 2.0f) / std::tan(sfPI8);
  const float yScale = 1.0f / std::tan(sfPI8);
  const float xScale = aspect > 0.0f ? yScale / aspect : yScale;
  const float depthRange = _fFar - _fNear;
  QS_MATRIX4 projection;
  projection._fData[0] = xScale;
  projection._fData[5] = flipRows ? -yScale : yScale;
  // View-space z grows away from the eye; depth runs from -1 at the near plane to 1 at the far one.
  projection._fData[10] = depthRange != 0.0f ? (_fFar + _fNear) / depthRange : 1.0f;
  // With element 11 at 1 and element 15 at 0, the output w takes view z, which gives the
  // perspective divide.
  projection._fData[11] = 1.0f;
  projection._fData[14] = depthRange != 0.0f ? -2.0f * _fFar * _fNear / depthRange : 0.0f;
  projection._fData[15] = 0.0f;
  return projection;
}

void QC_RENDER::fBuildProjection() {
  // Both sides get one added: 800x600 gives 801 / 601, about 1.333.
  const float aspect =
      (static_cast<float>(_ptRequested.x) + 1.0f) / (static_cast<float>(_ptRequested.y) + 1.0f);
  _mProjection = _mStretch * fPerspective(aspect, false);
}

void QC_RENDER::fLoadCameraAndProjection() {
  if (!_pDevice) return;
  _tFrame.fSetProjection(*_pActiveProjection);
  _tFrame.fSetWorld(_pCurrentCamera->fGetMatrix());
}

// Returns FRAME_SKIPPED when there is no device, a scene or target pass is open, the context is
// lost or the window is hidden. A resettable context is rebuilt and FRAME_DEVICE_RESET is returned
// with no frame opened, so the caller must begin again.
int QC_RENDER::fBeginScene() {
  if (!_pDevice || _iSceneState != SCENE_IDLE) return FRAME_SKIPPED;
  const int status = _pContext->fGetStatus();
  if (status == PLATFORM::QC_GL_CONTEXT::STATUS_LOST) return FRAME_SKIPPED;
  if (status == PLATFORM::QC_GL_CONTEXT::STATUS_RESETTABLE) {
    sResetDevice();
    return FRAME_DEVICE_RESET;
  }
  if (!_pContext->fIsShown()) {
    // A hidden window marks the next shown frame for drawing, so it cannot be skipped as
    // unchanged.
    _bRedraw = true;
    return FRAME_SKIPPED;
  }
  if (_pContext->fTakeExposed()) _bRedraw = true;
  int width = 0;
  int height = 0;
  _pContext->fGetDrawableSize(width, height);
  _tFrame.fStartRecording();
  _tFrame.fBindScreen(width, height);
  _tFrame.fClear(_cClearColor, 1.0f);
  // Every frame starts from the reset states, so that its calls alone say what it draws.
  _tFrame.fResetStates();
  _dsCurrent = sResetDrawSet();
  _pCurrentTexture = nullptr;
  _pCurrentCamera = &_tCamera2D;
  fLoadCameraAndProjection();
  _iDrawCalls = 0;
  _iFlushes = 0;
  _iStateChanges = 0;
  _iSubmittedVertices = 0;
  _iSubmittedIndices = 0;
  _iSceneState = SCENE_FRAME;
  return FRAME_OPEN;
}

// Returns -1 unless a frame is open. The pending batch is sent first so that the comparison sees
// every draw.
int QC_RENDER::fEndScene() {
  if (_iSceneState != SCENE_FRAME) return -1;
  Render();
  // A frame is skipped only when it is being recorded, no redraw was asked for, no content changed
  // since the last present and its recording equals the last presented one.
  const bool unchanged = _tFrame.fIsRecording() && !_bRedraw && _uiContentVersion == _uiPresentedVersion &&
                         _tFrame.fEquals(_tLastFrame);
  if (unchanged) {
    ++_iSkippedFrames;
  } else {
    _tFrame.fGoLive();
    if (_pDevice) _pDevice->fFlush();
    _pContext->fSwap();
    ++_iPresentedFrames;
    _bRedraw = false;
    _uiPresentedVersion = _uiContentVersion;
    // After the swap, `_tLastFrame` holds this frame for the next comparison.
    _tFrame.fSwap(_tLastFrame);
  }
  _tFrame.fStopKeeping();
  _tFrame.fForget();
  _iSceneState = SCENE_IDLE;
  return 0;
}

// Files the record under its native handle and raises the content version. The record is owned by
// `_mTextures` until fTextureRelease or the destructor.
QS_TEXTURE* QC_RENDER::fFileTexture(unsigned long handle, int width, int height) {
  ++_uiContentVersion;
  QS_TEXTURE* texture = new QS_TEXTURE(handle, QS_POINT(width, height));
  _mTextures[handle] = texture;
  return texture;
}

// Never returns null: the default texture when it exists, otherwise a message box and `_tNoImage`.
QS_TEXTURE* QC_RENDER::fFallbackTexture(const std::string& name) {
  fNoteFallback(name);
  if (_pDefaultTexture) return _pDefaultTexture;
  PLATFORM::fShowMessageBox("error", "defaultTexture not exist!!!");
  return &_tNoImage;
}

QS_TEXTURE* QC_RENDER::fTextureLoadPixels(const unsigned char* rgba, int width, int height) {
  return fTexturePixels(rgba, width, height, "");
}

// `rgba` must hold width * height * 4 bytes. Sizes are checked against TEXTURE_SIDE_LIMIT before
// the device is asked.
QS_TEXTURE* QC_RENDER::fTexturePixels(const unsigned char* rgba, int width, int height, const std::string& name) {
  if (!_pDevice || !rgba || width <= 0 || height <= 0 || width > TEXTURE_SIDE_LIMIT || height > TEXTURE_SIDE_LIMIT) {
    return fFallbackTexture(name);
  }
  const unsigned long handle = _pDevice->fTextureCreate(width, height, rgba);
  if (!handle) return fFallbackTexture(name);
  QS_TEXTURE* texture = fFileTexture(handle, width, height);
  // The size_t product cannot overflow int at large sides.
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  texture->_bOpaque = true;
  // The scan stops at the first alpha that is not 0xFF. For example, alphas FF then 80 leave the
  // texture not opaque, and fDraw then keeps blending over it.
  for (size_t i = 0; i < pixels && texture->_bOpaque; ++i) texture->_bOpaque = rgba[i * kRgbaChannels + 3] == 0xFF;
  return texture;
}

QS_TEXTURE* QC_RENDER::fTextureLoadMemory(unsigned long data, int size, const char* name) {
  const std::string label = name ? name : "";
  // `data` carries the address of the encoded bytes in an unsigned long.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
  int width = 0;
  int height = 0;
  int channels = 0;
  // The size is read first so that oversized pictures are refused before they are decoded.
  if (!bytes || size <= 0 || !stbi_info_from_memory(bytes, size, &width, &height, &channels) ||
      width > TEXTURE_SIDE_LIMIT || height > TEXTURE_SIDE_LIMIT) {
    return fFallbackTexture(label);
  }
  // Asking for kRgbaChannels makes stb_image return four channels whatever the source has;
  // `channels` still receives the source's own count.
  unsigned char* pixels = stbi_load_from_memory(bytes, size, &width, &height, &channels, kRgbaChannels);
  if (!pixels) return fFallbackTexture(label);
  QS_TEXTURE* texture = fTexturePixels(pixels, width, height, label);
  // Freed after fTexturePixels returns, whether it filed a texture or answered the fallback.
  stbi_image_free(pixels);
  return texture;
}

QS_TEXTURE* QC_RENDER::fTextureLoad(const char* file) {
  const std::string label = file ? file : "";
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!file || !stbi_info(file, &width, &height, &channels) || width > TEXTURE_SIDE_LIMIT ||
      height > TEXTURE_SIDE_LIMIT) {
    return fFallbackTexture(label);
  }
  unsigned char* pixels = stbi_load(file, &width, &height, &channels, kRgbaChannels);
  if (!pixels) return fFallbackTexture(label);
  QS_TEXTURE* texture = fTexturePixels(pixels, width, height, label);
  stbi_image_free(pixels);
  return texture;
}

// Answers nullptr on failure rather than the fallback. Null pixels make the device give a
// transparent black texture.
QS_TEXTURE* QC_RENDER::fTextureCreate(int width, int height) {
  if (!_pDevice || width > TEXTURE_SIDE_LIMIT || height > TEXTURE_SIDE_LIMIT) return nullptr;
  const unsigned long handle = _pDevice->fTextureCreate(width, height, nullptr);
  if (!handle) return nullptr;
  return fFileTexture(handle, width, height);
}

bool QC_RENDER::fIsTargetTexture(unsigned long handle) const {
  for (const auto& entry : _mTargets) {
    if (entry.second->_hTexture == handle) return true;
  }
  return false;
}

// Returns 1 when a filed record is deleted. Returns -1 for null, the default texture, `_tNoImage`
// or a record not found in `_mTextures`.
int QC_RENDER::fTextureRelease(QS_TEXTURE* texture) {
  if (!texture || texture == _pDefaultTexture || texture == &_tNoImage) return -1;
  // The frame kept so far may draw with it: it reaches the device before the texture goes.
  fGoLive();
  ++_uiContentVersion;
  // Draws already batched with this texture go out before it disappears.
  if (texture == _pCurrentTexture) {
    Render();
    _pCurrentTexture = nullptr;
    _tFrame.fTextureBind(0);
  }
  const unsigned long handle = texture->_hTexture;
  const auto filed = _mTextures.find(handle);
  const bool isFiled = filed != _mTextures.end() && filed->second == texture;
  // A target's texture belongs to the target; a wrapping record only lets go of it.
  if (_pDevice && handle != 0 && !fIsTargetTexture(handle)) _pDevice->fTextureDelete(handle);
  if (!isFiled) {
    // The native name may be reused by the next texture: the stale record must not reach it.
    texture->_hTexture = 0;
    return -1;
  }
  _mTextures.erase(filed);
  delete texture;
  return 1;
}

// On failed storage, whatever part was made is released with its texture, and nothing is filed or
// numbered.
QS_RENDER_TARGET* QC_RENDER::fTargetCreate(int width, int height) {
  // Targets live as long as the renderer, so their 16-bit ids never wrap.
  if (!_pDevice || _mTargets.size() >= MAX_TARGETS) return nullptr;
  QS_RENDER_TARGET* target = new QS_RENDER_TARGET();
  target->_iWidth = width;
  target->_iHeight = height;
  if (!_pDevice->fTargetStorage(*target)) {
    _pDevice->fTargetRelease(*target, true);
    delete target;
    return nullptr;
  }
  // Target projections flip rows. A height of 0 or less gives a default-constructed matrix.
  target->_mProjection =
      height > 0 ? fPerspective(static_cast<float>(width) / static_cast<float>(height), true) : QS_MATRIX4();
  target->_uiId = _uiNextTargetId++;
  _mTargets[target->_uiId] = target;
  return target;
}

// Allowed only while idle and on a target with a surface. It talks to the device directly, outside
// any recorded frame, and clears to colour 0 at depth 1. The local transform is reset.
int QC_RENDER::fBeginTarget(QS_RENDER_TARGET* target) {
  if (!_pDevice || !target || _iSceneState != SCENE_IDLE || !target->_hSurface) return -1;
  Render();
  ++_uiContentVersion;
  _pDevice->fBindDestination(target, target->_iWidth, target->_iHeight);
  _pActiveProjection = &target->_mProjection;
  fLoadCameraAndProjection();
  _mLocal.fIdentity();
  _pDevice->fClear(QS_COLOR(0u), 1.0f);
  _iSceneState = SCENE_TARGET;
  return 1;
}

// Returns to the window's back buffer at the current drawable size and restores the main
// projection.
int QC_RENDER::fEndTarget() {
  if (_iSceneState != SCENE_TARGET) return -1;
  Render();
  int width = 0;
  int height = 0;
  _pContext->fGetDrawableSize(width, height);
  _pDevice->fBindDestination(nullptr, width, height);
  _pActiveProjection = &_mProjection;
  fLoadCameraAndProjection();
  _iSceneState = SCENE_IDLE;
  return 0;
}

// A null transform leaves the identity.
void QC_RENDER::fSetLocalTransform(const QS_TRANSFORM3* transform) {
  _mLocal.fIdentity();
  if (transform) QS_MATRIX4::fApplyTransform(_mLocal, *transform);
}

// Binds only when the current draw set is textured. Otherwise handle 0 is bound and the current
// texture becomes null.
void QC_RENDER::fBindTexture(QS_TEXTURE* texture) {
  QS_TEXTURE* bound = (_dsCurrent._bTextured && texture) ? texture : nullptr;
  _tFrame.fTextureBind(bound ? bound->_hTexture : 0);
  _pCurrentTexture = bound;
}

// Each accepted mesh is copied into the batch with the local matrix applied. When the draw set,
// the texture or the remaining room differs, the batch is sent first. The draw counter also counts
// dropped meshes.
void QC_RENDER::fDraw(const QS_VERTEX3* vertices, QS_TEXTURE* texture, const QS_DRAWSET* drawSet, int vertexCount,
                      const uint16_t* indices, int indexCount) {
  if (!drawSet) return;
  ++_iDrawCalls;
  // A mesh that cannot fit the batch, or whose indices name vertices it does not have, is dropped.
  if (!vertices || vertexCount <= 0 || vertexCount > _iMaxVertices || indexCount > MAX_INDICES ||
      (indexCount > 0 && !indices)) {
    return;
  }
  for (int i = 0; i < indexCount; ++i) {
    // Every index must name one of this mesh's own vertices; one bad index drops the whole mesh.
    if (indices[i] >= vertexCount) return;
  }
  // Blended by the alpha of its vertices: all 0 changes no pixel (without a depth test to write).
  const bool blended = drawSet->_bAlphaBlend && !drawSet->_bOpaque && !drawSet->_bDepthTest;
  const bool textured = drawSet->_bTextured && texture;
  bool allClear = true;
  bool allSolid = true;
  for (int i = 0; i < vertexCount; ++i) {
    // Alpha is the top byte of the packed colour.
    const uint32_t alpha = vertices[i].color._ulColor >> 24;
    allClear = allClear && alpha == 0;
    allSolid = allSolid && alpha == 0xFF;
  }
  if (blended && allClear) return;
  // Triangles of solid colour over a picture without transparency replace what is under them: the
  // device draws them without blending, which a software rasteriser does at a fraction of the cost.
  QS_DRAWSET solid;
  if (blended && allSolid && !drawSet->_bAdditive && drawSet->_uiPrimitive == QETEC::PRIMITIVE_TRIANGLELIST &&
      (!textured || texture->_bOpaque)) {
    solid = *drawSet;
    solid._bOpaque = 1;
    drawSet = &solid;
  }
  // Because a promoted draw set has `_bOpaque` set, it compares unequal to a blended current set
  // and starts a new batch.
  if (*drawSet != _dsCurrent || texture != _pCurrentTexture || _iBatchVertices + vertexCount > _iMaxVertices ||
      _iBatchIndices + indexCount > MAX_INDICES) {
    Render();
    fSetRenderOptions(drawSet);
    fBindTexture(texture);
  }
  QS_VERTEX3* target = _vBatchVertices.data() + _iBatchVertices;
  for (int i = 0; i < vertexCount; ++i) {
    target[i] = vertices[i];
    target[i].fApplyMatrix(_mLocal);
  }
  if (indexCount > 0) {
    uint16_t* indexTarget = _vBatchIndices.data() + _iBatchIndices;
    // Indices are rebased onto the batch. For example, with 4 vertices already batched, indices
    // {0,1,2} become {4,5,6}.
    const uint16_t base = static_cast<uint16_t>(_iBatchVertices);
    for (int i = 0; i < indexCount; ++i) indexTarget[i] = static_cast<uint16_t>(indices[i] + base);
    _iBatchIndices += indexCount;
  }
  _iBatchVertices += vertexCount;
}

// Sends the whole batch as one draw of the current draw set's primitive and empties the batch even
// when the device refuses it, counting the refusal.
void QC_RENDER::Render() {
  if (_iBatchVertices == 0) return;
  ++_iFlushes;
  _iSubmittedVertices += _iBatchVertices;
  _iSubmittedIndices += _iBatchIndices;
  if (_pDevice) {
    _tFrame.fSetWorld(_pCurrentCamera->fGetMatrix());
    if (!_tFrame.fDrawBatch(_dsCurrent._uiPrimitive, _vBatchVertices.data(), _iBatchVertices,
                            _vBatchIndices.data(), _iBatchIndices)) {
      ++_iRefusedDraws;
    }
  }
  _iBatchVertices = 0;
  _iBatchIndices = 0;
}

// The batch is sent first because points go through their own ring. The last argument is ignored.
// Particles are written in chunks of POINT_CHUNK, each at the current ring offset, with the local
// matrix applied to positions.
void QC_RENDER::fDraw(const QS_PARTICLE* first, QS_TEXTURE* texture, const QS_DRAWSET* drawSet, int) {
  Render();
  if (!first || !drawSet) return;
  fSetRenderOptions(drawSet);
  fBindTexture(texture);
  // An offset past the ring restarts at 0, which the device treats as discarding the ring's old
  // content.
  if (_iPointOffset >= _iMaxPointVertices) _iPointOffset = 0;
  if (_pDevice) _tFrame.fSetWorld(_pCurrentCamera->fGetMatrix());
  int count = 0;
  for (const QS_PARTICLE* particle = first; particle; particle = particle->_pNext) {
    QS_POINT_VERTEX& point = _vPointChunk[static_cast<size_t>(count)];
    point = *particle;
    QS_VECTOR3 position(point.x, point.y, point.z);
    _mLocal.fTransformPoint(position);
    point.x = position.x;
    point.y = position.y;
    point.z = position.z;
    if (++count == POINT_CHUNK) {
      if (_pDevice) _tFrame.fDrawPoints(_vPointChunk.data(), count, _iPointOffset);
      _iPointOffset = (_iPointOffset + POINT_CHUNK) % _iMaxPointVertices;
      count = 0;
    }
  }
  if (count > 0) {
    if (_pDevice) _tFrame.fDrawPoints(_vPointChunk.data(), count, _iPointOffset);
    // The offset advances by a full POINT_CHUNK even for a shorter last chunk.
    _iPointOffset = (_iPointOffset + POINT_CHUNK) % _iMaxPointVertices;
  }
}

// Leaves the local transform at identity after the call. Half a pixel is added, so x1 = 10 lands
// on 10.5.
void QC_RENDER::fRenderLine(int x1, int y1, int x2, int y2, QS_COLOR colour) {
  _mLocal.fIdentity();
  QS_VERTEX3 line[2];
  line[0].fSetPos(static_cast<float>(x1) + kPixelCentre, static_cast<float>(y1) + kPixelCentre, LINE_DEPTH);
  line[1].fSetPos(static_cast<float>(x2) + kPixelCentre, static_cast<float>(y2) + kPixelCentre, LINE_DEPTH);
  line[0].color = colour;
  line[1].color = colour;
  static const uint16_t kLineIndices[] = {0, 1};
  QS_DRAWSET drawSet;
  drawSet._uiPrimitive = QETEC::PRIMITIVE_LINELIST;
  fDraw(line, nullptr, &drawSet, 2, kLineIndices, 2);
}

void QC_RENDER::fSetScene2D() {
  Render();
  _pCurrentCamera = &_tCamera2D;
  fLoadCameraAndProjection();
}

void QC_RENDER::fSetScene3D() {
  Render();
  _pCurrentCamera = &_tCamera3D;
  fLoadCameraAndProjection();
}

// Only states that differ from the current draw set reach the device. Blending counts as on only
// when alpha blend is set and opaque is not.
void QC_RENDER::fSetRenderOptions(const QS_DRAWSET* drawSet) {
  if (!drawSet || *drawSet == _dsCurrent) return;
  ++_iStateChanges;
  const QS_DRAWSET& next = *drawSet;
  const QS_DRAWSET previous = _dsCurrent;
  if (_pDevice) {
    const bool blend = next._bAlphaBlend && !next._bOpaque;
    if (blend != (previous._bAlphaBlend && !previous._bOpaque)) _tFrame.fSetBlend(blend);
    if (next._bAdditive != previous._bAdditive) _tFrame.fSetAdditive(next._bAdditive);
    if (next._bDepthTest != previous._bDepthTest) _tFrame.fSetDepthTest(next._bDepthTest);
    // Filters 0 and 1 both sample points; the sampler changes only on the way to or from 2 and 3.
    if (next._uiFilter != previous._uiFilter &&
        (next._uiFilter >= QETEC::FILTER_LINEAR || previous._uiFilter >= QETEC::FILTER_LINEAR)) {
      _tFrame.fSetFilter(sSamplerFor(next._uiFilter, _pDevice->fHasAnisotropy()));
      ++_iFilterChanges;
    }
    if (next._uiPrimitive != previous._uiPrimitive) {
      _tFrame.fSetPointSprites(next._uiPrimitive == QETEC::PRIMITIVE_POINTSPRITE);
    }
  }
  _dsCurrent = next;
  // `_dsCurrent` is already updated here, so the scene switch loads the camera for the new set.
  if (next._bScene2D != previous._bScene2D) {
    if (next._bScene2D) {
      fSetScene2D();
    } else {
      fSetScene3D();
    }
  }
  // The address mode is set on every change of draw set, and unknown modes are counted.
  if (_pDevice && !_tFrame.fSetAddressMode(next._iAddressMode)) ++_iUnknownAddressModes;
}

// Refused while a target pass is open. Width and height are outputs taken from the drawable, and
// rows are flipped because the back buffer starts at the bottom.
bool QC_RENDER::fReadScreen(std::vector<unsigned char>& rgba, int& width, int& height) {
  if (!_pDevice || _iSceneState == SCENE_TARGET) return false;
  Render();
  fGoLive();
  _pContext->fGetDrawableSize(width, height);
  return _pDevice->fReadPixels(width, height, true, rgba);
}

// Binds the target to read it and rebinds the window only when no target pass is open.
bool QC_RENDER::fReadTarget(const QS_RENDER_TARGET* target, std::vector<unsigned char>& rgba) {
  if (!_pDevice || !target || !target->_hSurface) return false;
  Render();
  fGoLive();
  _pDevice->fBindDestination(target, target->_iWidth, target->_iHeight);
  const bool read = _pDevice->fReadPixels(target->_iWidth, target->_iHeight, false, rgba);
  // Back to where drawing was going.
  if (_iSceneState != SCENE_TARGET) {
    int width = 0;
    int height = 0;
    _pContext->fGetDrawableSize(width, height);
    _pDevice->fBindDestination(nullptr, width, height);
  }
  return read;
}

}  // namespace QEL
