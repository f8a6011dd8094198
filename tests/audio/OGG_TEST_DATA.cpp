#include "tests/audio/OGG_TEST_DATA.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace QEL {
namespace TEST {

namespace {
constexpr float kEncoderQuality = 0.6f;
constexpr int kEncodeBlockFrames = 1024;
constexpr int kEncoderSerial = 1234;

void sAppendPage(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<int16_t> fTone(double seconds, int channels, int rate, double amplitude, double frequency) {
  const int frames = static_cast<int>(seconds * rate);
  std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    const double value = amplitude * 32767.0 * std::sin(2.0 * M_PI * frequency * i / rate);
    for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>(value);
  }
  return samples;
}

std::vector<unsigned char> fEncodeOgg(const std::vector<int16_t>& samples, int channels, int rate) {
  std::vector<unsigned char> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, kEncoderQuality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kEncoderSerial);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) sAppendPage(out, page);

  const size_t frames = samples.size() / channels;
  size_t done = 0;
  bool eos = false;
  while (!eos) {
    const size_t count = std::min<size_t>(kEncodeBlockFrames, frames - done);
    if (count == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      done += count;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          sAppendPage(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::vector<unsigned char> fToneOgg(double seconds, int channels, int rate, double amplitude, double frequency) {
  return fEncodeOgg(fTone(seconds, channels, rate, amplitude, frequency), channels, rate);
}

}  // namespace TEST
}  // namespace QEL
