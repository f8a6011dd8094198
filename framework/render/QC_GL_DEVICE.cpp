/*
 * Draws through OpenGL 3.3 core using one shader program, one sampler object on texture unit 0 and
 * two vertex arrays, one for indexed batches and one for point lists. fCreate builds the program,
 * sampler and vertex arrays, and must run before fCreateBuffers. fCreateBuffers sizes the dynamic
 * buffers whose layouts those vertex arrays record. fResetStates sets the default pipeline state.
 * Each draw uploads the caller's arrays into a buffer. Textures and render targets are passed
 * around as GL names in integer handles. Creating them saves and restores the current texture and
 * framebuffer bindings, so drawing state is unchanged.
 */
#include "framework/render/QC_GL_DEVICE.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "framework/render/QS_DRAWSET.h"
#include "framework/render/QS_RENDER_TARGET.h"

namespace QEL {

namespace {

// These must match the layout(location) numbers in kVertexShader.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kColourAttribute = 1;
constexpr GLuint kTexelAttribute = 2;
constexpr GLuint kSizeAttribute = 3;
// RGBA8 uses 4 bytes per pixel.
constexpr int kBytesPerPixel = 4;
// Maps a byte from 0 to 255 onto 0.0 to 1.0.
constexpr float kColourScale = 1.0f / 255.0f;

void sSetCapability(GLenum capability, bool on) {
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

// The point size is never below 1 pixel; the batch path feeds a constant 1 into aSize.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aTexel;
layout(location = 3) in float aSize;
uniform mat4 uProjection;
uniform mat4 uWorld;
out vec4 vColour;
out vec2 vTexel;
void main() {
  gl_Position = uProjection * (uWorld * vec4(aPosition, 1.0));
  gl_PointSize = max(aSize, 1.0);
  vColour = aColour;
  vTexel = aTexel;
}
)";

// A textured draw multiplies the texel by the vertex colour. A point sprite takes its texel from
// gl_PointCoord across the point instead of from the vertex.
const char* const kFragmentShader = R"(#version 330 core
in vec4 vColour;
in vec2 vTexel;
uniform sampler2D uTexture;
uniform bool uTextured;
uniform bool uPointSprite;
out vec4 oColour;
void main() {
  vec2 texel = uPointSprite ? gl_PointCoord : vTexel;
  oColour = uTextured ? texture(uTexture, texel) * vColour : vColour;
}
)";

// Device primitive and vertices per primitive of a draw set's primitive kind; false for a kind
// that is none of QETEC::PRIMITIVE_TYPE.
bool sPrimitive(int primitive, GLenum& mode, int& vertices) {
  // Point lists and point sprites both draw GL_POINTS. The vertex count per primitive is used to
  // trim draw counts to whole primitives.
  switch (primitive) {
    case QETEC::PRIMITIVE_POINTLIST:
    case QETEC::PRIMITIVE_POINTSPRITE:
      mode = GL_POINTS;
      vertices = 1;
      return true;
    case QETEC::PRIMITIVE_LINELIST:
      mode = GL_LINES;
      vertices = 2;
      return true;
    case QETEC::PRIMITIVE_TRIANGLELIST:
      mode = GL_TRIANGLES;
      vertices = 3;
      return true;
    // mode and vertices are left unchanged for an unknown kind.
    default: return false;
  }
}

// Returns 0 on a failed compile; the info log is not read.
GLuint sCompile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint sLink() {
  const GLuint vertex = sCompile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = sCompile(GL_FRAGMENT_SHADER, kFragmentShader);
  GLuint program = 0;
  // The program is linked only when both shaders compiled; otherwise the result is 0.
  if (vertex && fragment) {
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      glDeleteProgram(program);
      program = 0;
    }
  }
  // Both shaders are deleted either way. GL keeps attached shaders until the program goes and
  // ignores a name of 0.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  return program;
}

// While a buffer is bound, GL takes attribute offsets in the pointer argument.
const void* sOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Keeps the texture bound for drawing and the drawing destination while a texture or surface is
// made, so that a batch waiting for submission still finds its texture and destination.
class QC_BINDING_GUARD {
 public:
  // Saves the active unit's 2D texture and the framebuffer binding.
  QC_BINDING_GUARD() {
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &_iTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_iFramebuffer);
  }
  ~QC_BINDING_GUARD() {
    // Restores onto unit 0, the only unit this device draws with.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(_iTexture));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_iFramebuffer));
  }
  QC_BINDING_GUARD(const QC_BINDING_GUARD&) = delete;
  QC_BINDING_GUARD& operator=(const QC_BINDING_GUARD&) = delete;

 private:
  GLint _iTexture = 0;
  GLint _iFramebuffer = 0;
};

// Sets the name to 0 so a repeated release does nothing.
void sDeleteBuffer(unsigned& buffer) {
  if (buffer) glDeleteBuffers(1, &buffer);
  buffer = 0;
}

}  // namespace

// Matches by substring in the GL_RENDERER string; a null string counts as hardware.
bool QC_GL_DEVICE::sIsSoftwareRasteriser(const char* renderer) {
  if (!renderer) return false;
  const std::string name(renderer);
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
}

QC_GL_DEVICE::~QC_GL_DEVICE() {
  fReleaseBuffers();
  if (_uiBatchArray) glDeleteVertexArrays(1, &_uiBatchArray);
  if (_uiPointArray) glDeleteVertexArrays(1, &_uiPointArray);
  if (_uiSampler) glDeleteSamplers(1, &_uiSampler);
  if (_uiProgram) glDeleteProgram(_uiProgram);
}

bool QC_GL_DEVICE::fCreate() {
  // epoxy reports 10 × major + minor, so 33 means OpenGL 3.3.
  if (epoxy_gl_version() < 33) return false;
  _uiProgram = sLink();
  if (!_uiProgram) return false;
  _iProjectionLocation = glGetUniformLocation(_uiProgram, "uProjection");
  _iWorldLocation = glGetUniformLocation(_uiProgram, "uWorld");
  _iTexturedLocation = glGetUniformLocation(_uiProgram, "uTextured");
  _iPointSpriteLocation = glGetUniformLocation(_uiProgram, "uPointSprite");
  // The program must be current for the glUniform call; the texture sampler reads unit 0.
  glUseProgram(_uiProgram);
  glUniform1i(glGetUniformLocation(_uiProgram, "uTexture"), 0);
  glGenSamplers(1, &_uiSampler);
  // A sampler bound to unit 0 overrides each texture's own filter and wrap settings. This way
  // fSetFilter and fSetAddressMode change one object, whichever texture is bound.
  glBindSampler(0, _uiSampler);
  glGenVertexArrays(1, &_uiBatchArray);
  glGenVertexArrays(1, &_uiPointArray);
  // fTextureCreate and fTargetStorage reject any size above this.
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_iMaxTextureSize);
  // A software rasteriser offers anisotropy but pays for it on every pixel (it made the title five
  // times slower); with one texture level and sprites drawn near their size it adds nothing to see,
  // so there the anisotropic filter samples linearly.
  if (!sIsSoftwareRasteriser(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) &&
      (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
       epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
    // Otherwise _fMaxAnisotropy keeps its starting value, and fSetFilter touches anisotropy only
    // when it exceeds 1.
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &_fMaxAnisotropy);
  }
  // With alignment 1, rows are tightly packed for uploads and fReadPixels, whatever the width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Any GL error raised during setup makes creation fail.
  return glGetError() == GL_NO_ERROR;
}

// Capacities count elements, not bytes. Any earlier buffers are released first.
void QC_GL_DEVICE::fCreateBuffers(int vertices, int indices, int pointVertices) {
  fReleaseBuffers();
  _iVertexCapacity = vertices;
  _iIndexCapacity = indices;
  _iPointCapacity = pointVertices;

  // The vertex array is bound first so that it records the element buffer binding and the
  // attribute layout below.
  glBindVertexArray(_uiBatchArray);
  glGenBuffers(1, &_uiVertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, _uiVertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices) * sizeof(QS_VERTEX3), nullptr, GL_DYNAMIC_DRAW);
  glGenBuffers(1, &_uiIndexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices) * sizeof(uint16_t), nullptr,
               GL_DYNAMIC_DRAW);
  const GLsizei stride = sizeof(QS_VERTEX3);
  glEnableVertexAttribArray(kPositionAttribute);
  glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, sOffset(offsetof(QS_VERTEX3, x)));
  glEnableVertexAttribArray(kColourAttribute);
  // A size of GL_BGRA reads the 4 colour bytes as B, G, R, A and scales them to 0.0 to 1.0. On a
  // little-endian machine this is how the ARGB word that fClear unpacks lies in memory.
  glVertexAttribPointer(kColourAttribute, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        sOffset(offsetof(QS_VERTEX3, color)));
  glEnableVertexAttribArray(kTexelAttribute);
  glVertexAttribPointer(kTexelAttribute, 2, GL_FLOAT, GL_FALSE, stride, sOffset(offsetof(QS_VERTEX3, u)));
  // aSize is off here, and fDrawBatch supplies it as a constant.
  glDisableVertexAttribArray(kSizeAttribute);

  glBindVertexArray(_uiPointArray);
  glGenBuffers(1, &_uiPointBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, _uiPointBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pointVertices) * sizeof(QS_POINT_VERTEX), nullptr,
               GL_DYNAMIC_DRAW);
  const GLsizei pointStride = sizeof(QS_POINT_VERTEX);
  glEnableVertexAttribArray(kPositionAttribute);
  glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, pointStride,
                        sOffset(offsetof(QS_POINT_VERTEX, x)));
  glEnableVertexAttribArray(kColourAttribute);
  glVertexAttribPointer(kColourAttribute, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, pointStride,
                        sOffset(offsetof(QS_POINT_VERTEX, color)));
  // aTexel is off for points, and fDrawPoints supplies it as a constant.
  glDisableVertexAttribArray(kTexelAttribute);
  glEnableVertexAttribArray(kSizeAttribute);
  glVertexAttribPointer(kSizeAttribute, 1, GL_FLOAT, GL_FALSE, pointStride,
                        sOffset(offsetof(QS_POINT_VERTEX, size)));
  // Unbinding keeps later buffer binds from altering either vertex array.
  glBindVertexArray(0);
}

void QC_GL_DEVICE::fReleaseBuffers() {
  sDeleteBuffer(_uiVertexBuffer);
  sDeleteBuffer(_uiIndexBuffer);
  sDeleteBuffer(_uiPointBuffer);
}

void QC_GL_DEVICE::fResetStates() {
  // Defaults are no depth test (LEQUAL once it is enabled), no culling and ordinary alpha
  // blending.
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_PROGRAM_POINT_SIZE);
  // The program is made current before the calls below, because fSetPointSprites and fTextureBind
  // set uniforms on the current program.
  glUseProgram(_uiProgram);
  // The defaults end with nearest filtering, clamped addressing, no sprites and no texture.
  fSetFilter(SAMPLER_POINT);
  fSetAddressMode(QETEC::ADDRESS_CLAMP);
  fSetPointSprites(false);
  fTextureBind(0);
}

void QC_GL_DEVICE::fSetBlend(bool on) { sSetCapability(GL_BLEND, on); }

void QC_GL_DEVICE::fSetAdditive(bool on) {
  // On adds source × alpha to the destination; off returns to ordinary alpha blending.
  glBlendFunc(GL_SRC_ALPHA, on ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void QC_GL_DEVICE::fSetDepthTest(bool on) { sSetCapability(GL_DEPTH_TEST, on); }

void QC_GL_DEVICE::fSetFilter(SAMPLER_FILTER filter) {
  // Point filtering maps to nearest; both linear and anisotropic map to linear.
  const GLint mode = filter == SAMPLER_POINT ? GL_NEAREST : GL_LINEAR;
  glSamplerParameteri(_uiSampler, GL_TEXTURE_MIN_FILTER, mode);
  glSamplerParameteri(_uiSampler, GL_TEXTURE_MAG_FILTER, mode);
  // Anisotropic filtering gets the device maximum, and the other filters get 1, which turns it
  // off.
  if (_fMaxAnisotropy > 1.0f) {
    glSamplerParameterf(_uiSampler, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        filter == SAMPLER_ANISOTROPIC ? _fMaxAnisotropy : 1.0f);
  }
}

// The outputs are discarded; only the validity answer matters.
bool QC_GL_DEVICE::sIsPrimitive(int primitive) {
  GLenum mode = GL_POINTS;
  int vertices = 1;
  return sPrimitive(primitive, mode, vertices);
}

bool QC_GL_DEVICE::sIsAddressMode(int mode) {
  return mode == QETEC::ADDRESS_CLAMP || mode == QETEC::ADDRESS_WRAP_U || mode == QETEC::ADDRESS_WRAP_V ||
         mode == QETEC::ADDRESS_WRAP;
}

// An unknown mode clamps both axes and answers false.
bool QC_GL_DEVICE::fSetAddressMode(int mode) {
  bool wrapU = false;
  bool wrapV = false;
  switch (mode) {
    case QETEC::ADDRESS_WRAP_U: wrapU = true; break;
    case QETEC::ADDRESS_WRAP_V: wrapV = true; break;
    case QETEC::ADDRESS_WRAP: wrapU = wrapV = true; break;
    default: break;
  }
  glSamplerParameteri(_uiSampler, GL_TEXTURE_WRAP_S, wrapU ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glSamplerParameteri(_uiSampler, GL_TEXTURE_WRAP_T, wrapV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  // R repeats when either S or T repeats.
  glSamplerParameteri(_uiSampler, GL_TEXTURE_WRAP_R, wrapU || wrapV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  return sIsAddressMode(mode);
}

void QC_GL_DEVICE::fSetPointSprites(bool on) { glUniform1i(_iPointSpriteLocation, on ? 1 : 0); }

void QC_GL_DEVICE::fSetProjection(const QS_MATRIX4& projection) {
  glUniformMatrix4fv(_iProjectionLocation, 1, GL_FALSE, projection._fData);
}

void QC_GL_DEVICE::fSetWorld(const QS_MATRIX4& world) {
  glUniformMatrix4fv(_iWorldLocation, 1, GL_FALSE, world._fData);
}

// Gives 0 for a non-positive or oversized side. A null rgba uploads all zeros instead.
unsigned long QC_GL_DEVICE::fTextureCreate(int width, int height, const unsigned char* rgba) {
  if (width <= 0 || height <= 0 || width > _iMaxTextureSize || height > _iMaxTextureSize) return 0;
  std::vector<unsigned char> blank;
  if (!rgba) {
    blank.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel, 0);
    rgba = blank.data();
  }
  // The guard restores the earlier bindings on every return path below.
  const QC_BINDING_GUARD guard;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // A single level (base and max both 0) makes the texture complete without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // On an error the new texture is deleted and the handle is 0.
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &texture);
    texture = 0;
  }
  return texture;
}

void QC_GL_DEVICE::fTextureDelete(unsigned long texture) {
  const GLuint name = static_cast<GLuint>(texture);
  if (name) glDeleteTextures(1, &name);
}

void QC_GL_DEVICE::fTextureBind(unsigned long texture) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  // uTextured follows the name, so texture 0 draws plain vertex colour.
  glUniform1i(_iTexturedLocation, texture != 0 ? 1 : 0);
}

// Answers false for a non-positive or oversized side. An existing colour texture, such as one left
// by fTargetRelease with withTexture false, is reused with new empty storage.
bool QC_GL_DEVICE::fTargetStorage(QS_RENDER_TARGET& target) {
  if (target._iWidth <= 0 || target._iHeight <= 0 || target._iWidth > _iMaxTextureSize ||
      target._iHeight > _iMaxTextureSize) {
    return false;
  }
  const QC_BINDING_GUARD guard;
  GLuint texture = static_cast<GLuint>(target._hTexture);
  if (!texture) glGenTextures(1, &texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target._iWidth, target._iHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  target._hTexture = texture;

  GLuint depth = 0;
  // Each call makes a new 24-bit depth and 8-bit stencil renderbuffer and a new framebuffer.
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target._iWidth, target._iHeight);
  target._hDepth = depth;

  GLuint surface = 0;
  glGenFramebuffers(1, &surface);
  glBindFramebuffer(GL_FRAMEBUFFER, surface);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  target._hSurface = surface;
  // The handles are stored even when the framebuffer is incomplete and the answer is false.
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// With withTexture false the colour texture survives, and fTargetStorage can reuse it.
void QC_GL_DEVICE::fTargetRelease(QS_RENDER_TARGET& target, bool withTexture) {
  const GLuint surface = static_cast<GLuint>(target._hSurface);
  const GLuint depth = static_cast<GLuint>(target._hDepth);
  if (surface) glDeleteFramebuffers(1, &surface);
  if (depth) glDeleteRenderbuffers(1, &depth);
  target._hSurface = 0;
  target._hDepth = 0;
  if (withTexture) {
    fTextureDelete(target._hTexture);
    target._hTexture = 0;
  }
}

void QC_GL_DEVICE::fBindDestination(const QS_RENDER_TARGET* target, int width, int height) {
  // A null target means the default framebuffer. The viewport always starts at (0, 0).
  glBindFramebuffer(GL_FRAMEBUFFER, target ? static_cast<GLuint>(target->_hSurface) : 0);
  glViewport(0, 0, width, height);
}

void QC_GL_DEVICE::fClear(QS_COLOR colour, float depth) {
  const uint32_t argb = colour._ulColor;
  // For example, 0x80FF0000 gives red 1.0, green 0, blue 0 and alpha 128/255 ≈ 0.502.
  auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) * kColourScale; };
  glClearColor(channel(16), channel(8), channel(0), channel(24));
  glClearDepth(depth);
  // Writes to the depth buffer must be on for the depth clear to take effect, and they stay on
  // afterwards.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void QC_GL_DEVICE::fFlush() { glFlush(); }

bool QC_GL_DEVICE::fDrawBatch(int primitive, const QS_VERTEX3* vertices, int vertexCount, const uint16_t* indices,
                              int indexCount) {
  GLenum mode = GL_POINTS;
  int perPrimitive = 1;
  if (!sPrimitive(primitive, mode, perPrimitive)) return false;
  // Skipped draws still answer true; only an unknown primitive gives false.
  if (!fHasBuffers() || vertexCount <= 0 || vertexCount > _iVertexCapacity || indexCount > _iIndexCapacity) {
    return true;
  }
  // Counts are trimmed to whole primitives. For example, 7 indices for triangles draw 6, and 2
  // vertices with no indices draw nothing.
  const int counted = indexCount > 0 ? indexCount : vertexCount;
  const int used = counted / perPrimitive * perPrimitive;
  if (used == 0) return true;
  // Binding the batch array also brings back its element buffer binding.
  glBindVertexArray(_uiBatchArray);
  // aSize has no array here, so this constant feeds it. Constant attribute values belong to the
  // context, so it is set on every draw.
  glVertexAttrib1f(kSizeAttribute, 1.0f);
  glBindBuffer(GL_ARRAY_BUFFER, _uiVertexBuffer);
  // A fresh store each submission: the device may still read the previous one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_iVertexCapacity) * sizeof(QS_VERTEX3), nullptr,
               GL_DYNAMIC_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexCount) * sizeof(QS_VERTEX3), vertices);
  if (indexCount > 0) {
    // The index buffer also gets fresh storage before the new indices are written.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_iIndexCapacity) * sizeof(uint16_t), nullptr,
                 GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexCount) * sizeof(uint16_t), indices);
    glDrawElements(mode, used, GL_UNSIGNED_SHORT, nullptr);
  } else {
    glDrawArrays(mode, 0, used);
  }
  glBindVertexArray(0);
  return true;
}

void QC_GL_DEVICE::fDrawPoints(const QS_POINT_VERTEX* points, int count, int offset) {
  // offset + count must fit the capacity. For example, offset 900 and count 200 with capacity 1000
  // draws nothing.
  if (!fHasBuffers() || count <= 0 || offset < 0 || offset + count > _iPointCapacity) return;
  glBindVertexArray(_uiPointArray);
  // aTexel has no array here, so this constant feeds it.
  glVertexAttrib2f(kTexelAttribute, 0.0f, 0.0f);
  glBindBuffer(GL_ARRAY_BUFFER, _uiPointBuffer);
  // Only a write at offset 0 gets fresh storage. Later offsets add to the same storage, so points
  // written earlier stay in place.
  if (offset == 0) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_iPointCapacity) * sizeof(QS_POINT_VERTEX), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset) * static_cast<GLintptr>(sizeof(QS_POINT_VERTEX)),
                  static_cast<GLsizeiptr>(count) * sizeof(QS_POINT_VERTEX), points);
  glDrawArrays(GL_POINTS, offset, count);
  glBindVertexArray(0);
}

bool QC_GL_DEVICE::fReadPixels(int width, int height, bool bottomUp, std::vector<unsigned char>& rgba) {
  // Non-positive sizes answer false and leave rgba unchanged.
  if (width <= 0 || height <= 0) return false;
  const size_t row = static_cast<size_t>(width) * kBytesPerPixel;
  std::vector<unsigned char> raw(row * static_cast<size_t>(height));
  // Reads from the bound framebuffer starting at the bottom-left, so the bottom row comes first.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // Without bottomUp the rows are returned in the order GL gave them.
  if (!bottomUp) {
    rgba.swap(raw);
    return true;
  }
  rgba.resize(raw.size());
  for (int y = 0; y < height; ++y) {
    // Output row y is read row height−1−y. With height 3, row 0 gets row 2, row 1 gets row 1 and
    // row 2 gets row 0.
    const unsigned char* source = raw.data() + row * static_cast<size_t>(height - 1 - y);
    std::copy(source, source + row, rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  }
  return true;
}

}  // namespace QEL
