/*
 * Keeps device calls as a flat vector of 32-bit words. Each call writes an opcode, then its
 * arguments, with floats stored as bit patterns and byte blocks padded with zeros to whole words,
 * and fReplay reads them back in the same order. The record has three modes: pass (sent to the
 * device, not kept), record (kept, not sent) and live (kept and sent). fStartRecording enters
 * record mode, fGoLive replays what was kept and switches to live, and fStopKeeping returns to
 * pass. Each call method writes through fKeep and reaches the device only when fPasses allows.
 */
#include "framework/render/QC_FRAME_RECORD.h"

#include <cstring>

#include "framework/render/QC_GL_DEVICE.h"

namespace QEL {

namespace {

// Streams are measured and padded in units of this word.
constexpr size_t kWord = sizeof(uint32_t);

// Rounds up: 6 bytes need 2 words, 4 bytes need 1, 0 bytes need 0.
size_t sWords(size_t bytes) { return (bytes + kWord - 1) / kWord; }

}  // namespace

// Vertex and matrix bytes go straight into the stream, so fEquals compares them byte by byte.
// Padding inside these types would let equal frames look different.
static_assert(sizeof(QS_VERTEX3) == 8 * sizeof(float) + sizeof(QS_COLOR), "vertices are compared byte by byte");
static_assert(sizeof(QS_MATRIX4) == 16 * sizeof(float), "matrices are compared byte by byte");

void QC_FRAME_RECORD::fStartRecording() {
  _vStream.clear();
  _eMode = MODE_RECORD;
}

void QC_FRAME_RECORD::fGoLive() {
  // Works only from record mode, so the kept calls are never replayed twice and a pass-mode record
  // never replays.
  if (_eMode != MODE_RECORD) return;
  fReplay();
  _eMode = MODE_LIVE;
}

// The stream is kept for fEquals and fSwap; only the mode changes.
void QC_FRAME_RECORD::fStopKeeping() { _eMode = MODE_PASS; }

bool QC_FRAME_RECORD::fKeep(OPERATION operation) {
  if (_eMode == MODE_PASS) return false;
  fPut(operation);
  return true;
}

void QC_FRAME_RECORD::fPutFloat(float value) {
  uint32_t word = 0;
  // Copying the bits keeps the exact value, so 0.0 and -0.0 give different words and compare
  // unequal.
  std::memcpy(&word, &value, kWord);
  fPut(word);
}

void QC_FRAME_RECORD::fPutBytes(const void* data, size_t bytes) {
  const size_t start = _vStream.size();
  // The resize fills with zeros, so the padding bytes are always 0. For example, 6 bytes take 2
  // words, and the last 2 bytes are 0.
  _vStream.resize(start + sWords(bytes), 0u);
  if (bytes > 0) std::memcpy(_vStream.data() + start, data, bytes);
}

void QC_FRAME_RECORD::fBindScreen(int width, int height) {
  if (fKeep(OP_BIND_SCREEN)) {
    fPut(static_cast<uint32_t>(width));
    fPut(static_cast<uint32_t>(height));
  }
  // False while recording or with no device attached, and then the call is only kept.
  if (fPasses()) _pDevice->fBindDestination(nullptr, width, height);
}

void QC_FRAME_RECORD::fClear(QS_COLOR colour, float depth) {
  if (fKeep(OP_CLEAR)) {
    fPut(colour._ulColor);
    fPutFloat(depth);
  }
  if (fPasses()) _pDevice->fClear(colour, depth);
}

void QC_FRAME_RECORD::fResetStates() {
  fKeep(OP_RESET_STATES);
  if (fPasses()) _pDevice->fResetStates();
}

void QC_FRAME_RECORD::fSetBlend(bool on) {
  if (fKeep(OP_BLEND)) fPut(on ? 1u : 0u);
  if (fPasses()) _pDevice->fSetBlend(on);
}

void QC_FRAME_RECORD::fSetAdditive(bool on) {
  if (fKeep(OP_ADDITIVE)) fPut(on ? 1u : 0u);
  if (fPasses()) _pDevice->fSetAdditive(on);
}

void QC_FRAME_RECORD::fSetDepthTest(bool on) {
  if (fKeep(OP_DEPTH_TEST)) fPut(on ? 1u : 0u);
  if (fPasses()) _pDevice->fSetDepthTest(on);
}

void QC_FRAME_RECORD::fSetFilter(int filter) {
  if (fKeep(OP_FILTER)) fPut(static_cast<uint32_t>(filter));
  if (fPasses()) _pDevice->fSetFilter(static_cast<QC_GL_DEVICE::SAMPLER_FILTER>(filter));
}

bool QC_FRAME_RECORD::fSetAddressMode(int mode) {
  if (fKeep(OP_ADDRESS_MODE)) fPut(static_cast<uint32_t>(mode));
  if (fPasses()) return _pDevice->fSetAddressMode(mode);
  // A call that is only kept still gives the answer the device would give.
  return QC_GL_DEVICE::sIsAddressMode(mode);
}

void QC_FRAME_RECORD::fSetPointSprites(bool on) {
  if (fKeep(OP_POINT_SPRITES)) fPut(on ? 1u : 0u);
  if (fPasses()) _pDevice->fSetPointSprites(on);
}

void QC_FRAME_RECORD::fSetProjection(const QS_MATRIX4& projection) {
  if (fKeep(OP_PROJECTION)) fPutBytes(projection._fData, sizeof(projection._fData));
  if (fPasses()) _pDevice->fSetProjection(projection);
}

void QC_FRAME_RECORD::fSetWorld(const QS_MATRIX4& world) {
  if (fKeep(OP_WORLD)) fPutBytes(world._fData, sizeof(world._fData));
  if (fPasses()) _pDevice->fSetWorld(world);
}

void QC_FRAME_RECORD::fTextureBind(unsigned long texture) {
  // Takes sizeof(unsigned long) bytes rounded up to whole words, and fReplay reads back the same
  // width.
  if (fKeep(OP_TEXTURE)) fPutBytes(&texture, sizeof(texture));
  if (fPasses()) _pDevice->fTextureBind(texture);
}

bool QC_FRAME_RECORD::fDrawBatch(int primitive, const QS_VERTEX3* vertices, int vertexCount, const uint16_t* indices,
                                 int indexCount) {
  // Negative counts are neither kept nor sent, and the answer is true.
  if (vertexCount < 0 || indexCount < 0) return true;
  if (fKeep(OP_BATCH)) {
    fPut(static_cast<uint32_t>(primitive));
    fPut(static_cast<uint32_t>(vertexCount));
    fPut(static_cast<uint32_t>(indexCount));
    // Layout: opcode, primitive, vertex count, index count, vertex bytes, index bytes. For
    // example, 3 indices take 6 bytes and so 2 words.
    fPutBytes(vertices, static_cast<size_t>(vertexCount) * sizeof(QS_VERTEX3));
    fPutBytes(indices, static_cast<size_t>(indexCount) * sizeof(uint16_t));
  }
  if (fPasses()) return _pDevice->fDrawBatch(primitive, vertices, vertexCount, indices, indexCount);
  // A batch that is only kept is judged by its primitive kind alone.
  return QC_GL_DEVICE::sIsPrimitive(primitive);
}

void QC_FRAME_RECORD::fDrawPoints(const QS_POINT_VERTEX* points, int count, int offset) {
  if (count < 0) return;
  if (fKeep(OP_POINTS)) {
    fPut(static_cast<uint32_t>(count));
    fPut(static_cast<uint32_t>(offset));
    fPutBytes(points, static_cast<size_t>(count) * sizeof(QS_POINT_VERTEX));
  }
  if (fPasses()) _pDevice->fDrawPoints(points, count, offset);
}

void QC_FRAME_RECORD::fReplay() {
  // Without a device nothing runs; fGoLive still switches to live mode.
  if (!_pDevice) return;
  QC_GL_DEVICE& device = *_pDevice;
  const uint32_t* word = _vStream.data();
  const uint32_t* const end = word + _vStream.size();
  // The stream is read in exactly the order the call methods wrote it.
  const auto take = [&word]() { return *word++; };
  const auto takeInt = [&take]() { return static_cast<int>(take()); };
  const auto takeFloat = [&take]() {
    const uint32_t bits = take();
    float value = 0.0f;
    std::memcpy(&value, &bits, kWord);
    return value;
  };
  const auto takeBytes = [&word](void* out, size_t bytes) {
    if (bytes > 0) std::memcpy(out, word, bytes);
    word += sWords(bytes);
  };
  const auto takeMatrix = [&takeBytes]() {
    QS_MATRIX4 matrix;
    takeBytes(matrix._fData, sizeof(matrix._fData));
    return matrix;
  };
  while (word < end) {
    switch (static_cast<OPERATION>(take())) {
      case OP_BIND_SCREEN: {
        const int width = takeInt();
        // Width is read in its own statement first, because the order in which C++ evaluates
        // function arguments is unspecified.
        device.fBindDestination(nullptr, width, takeInt());
        break;
      }
      case OP_CLEAR: {
        // Colour is read before depth, again so the read order does not depend on argument
        // evaluation.
        const QS_COLOR colour(take());
        device.fClear(colour, takeFloat());
        break;
      }
      case OP_RESET_STATES: device.fResetStates(); break;
      case OP_BLEND: device.fSetBlend(take() != 0); break;
      case OP_ADDITIVE: device.fSetAdditive(take() != 0); break;
      case OP_DEPTH_TEST: device.fSetDepthTest(take() != 0); break;
      case OP_FILTER: device.fSetFilter(static_cast<QC_GL_DEVICE::SAMPLER_FILTER>(take())); break;
      case OP_ADDRESS_MODE: device.fSetAddressMode(takeInt()); break;
      case OP_POINT_SPRITES: device.fSetPointSprites(take() != 0); break;
      case OP_PROJECTION: device.fSetProjection(takeMatrix()); break;
      case OP_WORLD: device.fSetWorld(takeMatrix()); break;
      case OP_TEXTURE: {
        unsigned long texture = 0;
        takeBytes(&texture, sizeof(texture));
        device.fTextureBind(texture);
        break;
      }
      case OP_BATCH: {
        const int primitive = takeInt();
        const int vertexCount = takeInt();
        const int indexCount = takeInt();
        // These vectors keep their capacity from one batch to the next, so a replay mostly avoids
        // new allocations.
        _vReplayVertices.resize(static_cast<size_t>(vertexCount));
        _vReplayIndices.resize(static_cast<size_t>(indexCount));
        takeBytes(_vReplayVertices.data(), _vReplayVertices.size() * sizeof(QS_VERTEX3));
        takeBytes(_vReplayIndices.data(), _vReplayIndices.size() * sizeof(uint16_t));
        device.fDrawBatch(primitive, _vReplayVertices.data(), vertexCount, _vReplayIndices.data(), indexCount);
        break;
      }
      case OP_POINTS: {
        const int count = takeInt();
        const int offset = takeInt();
        _vReplayPoints.resize(static_cast<size_t>(count));
        takeBytes(_vReplayPoints.data(), _vReplayPoints.size() * sizeof(QS_POINT_VERTEX));
        device.fDrawPoints(_vReplayPoints.data(), count, offset);
        break;
      }
    }
  }
}

}  // namespace QEL
