// The device calls of one frame on the screen, kept as a flat stream of words. While a frame is
// recorded nothing reaches the device: a frame whose stream equals the last presented one costs
// no drawing and no presentation at all, and a frame that differs is replayed in one go at its
// end. A live record passes each call on at once (and still keeps it, so the next frame can be
// compared with it); outside a frame the record is live and keeps nothing. Owned by QC_RENDER;
// the device is not owned and may be null (the calls are then only kept).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/render/QS_POINT_VERTEX.h"
#include "framework/types/QS_COLOR.h"
#include "framework/types/QS_MATRIX4.h"
#include "framework/types/QS_VERTEX3.h"

namespace QEL {

class QC_GL_DEVICE;

class QC_FRAME_RECORD {
 public:
  void fAttach(QC_GL_DEVICE* device) { _pDevice = device; }

  // A new frame: the stream is emptied and calls are kept without reaching the device.
  void fStartRecording();
  // The calls kept so far reach the device now; the rest of the frame passes on at once.
  void fGoLive();
  // The end of a frame: calls pass on at once and are no longer kept.
  void fStopKeeping();
  bool fIsRecording() const { return _eMode == MODE_RECORD; }
  bool fEquals(const QC_FRAME_RECORD& other) const { return _vStream == other._vStream; }
  void fSwap(QC_FRAME_RECORD& other) { _vStream.swap(other._vStream); }
  void fForget() { _vStream.clear(); }
  size_t fSize() const { return _vStream.size(); }

  // The device's calls, with its meanings (see QC_GL_DEVICE).
  void fBindScreen(int width, int height);
  void fClear(QS_COLOR colour, float depth);
  void fResetStates();
  void fSetBlend(bool on);
  void fSetAdditive(bool on);
  void fSetDepthTest(bool on);
  void fSetFilter(int filter);
  // False for a mode outside QETEC::ADDRESS_MODE, as the device answers.
  bool fSetAddressMode(int mode);
  void fSetPointSprites(bool on);
  void fSetProjection(const QS_MATRIX4& projection);
  void fSetWorld(const QS_MATRIX4& world);
  void fTextureBind(unsigned long texture);
  // False for a primitive kind outside QETEC::PRIMITIVE_TYPE, as the device answers.
  bool fDrawBatch(int primitive, const QS_VERTEX3* vertices, int vertexCount, const uint16_t* indices,
                  int indexCount);
  void fDrawPoints(const QS_POINT_VERTEX* points, int count, int offset);

 private:
  enum MODE { MODE_PASS = 0, MODE_RECORD, MODE_LIVE };
  enum OPERATION : uint32_t {
    OP_BIND_SCREEN = 1,
    OP_CLEAR,
    OP_RESET_STATES,
    OP_BLEND,
    OP_ADDITIVE,
    OP_DEPTH_TEST,
    OP_FILTER,
    OP_ADDRESS_MODE,
    OP_POINT_SPRITES,
    OP_PROJECTION,
    OP_WORLD,
    OP_TEXTURE,
    OP_BATCH,
    OP_POINTS
  };

  // Keeps the operation (answering true) unless the record only passes calls on.
  bool fKeep(OPERATION operation);
  // Whether a call reaches the device now.
  bool fPasses() const { return _eMode != MODE_RECORD && _pDevice; }
  void fPut(uint32_t word) { _vStream.push_back(word); }
  void fPutFloat(float value);
  void fPutBytes(const void* data, size_t bytes);
  // Runs the calls of the stream on the device.
  void fReplay();

  QC_GL_DEVICE* _pDevice = nullptr;  // not owned
  MODE _eMode = MODE_PASS;
  std::vector<uint32_t> _vStream;
  // Replay copies batch data here, typed and aligned.
  std::vector<QS_VERTEX3> _vReplayVertices;
  std::vector<uint16_t> _vReplayIndices;
  std::vector<QS_POINT_VERTEX> _vReplayPoints;
};

}  // namespace QEL
