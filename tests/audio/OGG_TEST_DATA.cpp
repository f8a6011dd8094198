/*
 * Builds sine tones as interleaved 16-bit PCM, encodes them into an in-memory Ogg Vorbis stream
 * with libvorbisenc, and can damage a finished stream's first codebook on purpose. fEncodeOgg
 * writes the three Vorbis headers first and flushes them to pages of their own, ahead of any
 * audio. fWithOverfullCodebook depends on that layout: it reads page 0, then finds the setup
 * header after the comment header on page 1. It then rewrites three code lengths in place and
 * recomputes that page's checksum through libogg. The file-local helpers only measure and copy
 * pages, and no state is shared between calls.
 */
#include "tests/audio/OGG_TEST_DATA.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QEL {
namespace TEST {

namespace {
constexpr float kEncoderQuality = 0.6f;
constexpr int kEncodeBlockFrames = 1024;
constexpr int kEncoderSerial = 1234;

// An Ogg page header: 27 bytes, the last the number of segments, then the segment sizes.
constexpr size_t kPageHeaderBytes = 27;
// The setup header's first codebook: its sync pattern at byte 8, its entry count at byte 13, then
// the ordered and sparse flags and the 5-bit code lengths (length - 1) from bit 128 on.
constexpr size_t kBookSyncByte = 8;
constexpr size_t kBookEntriesByte = 13;
constexpr size_t kBookFlagsBit = 128;
constexpr size_t kLengthBits = 5;
constexpr size_t kOneBitCodes = 3;

// The header and body sizes of the page at `at`; false when it does not fit.
bool sPageAt(const std::vector<unsigned char>& ogg, size_t at, size_t* header, size_t* body) {
  // A page is at least 27 header bytes and must begin with the capture pattern; byte 26 holds the
  // segment count, which sets the full header size.
  if (at + kPageHeaderBytes > ogg.size() || std::memcmp(ogg.data() + at, "OggS", 4) != 0) return false;
  *header = kPageHeaderBytes + ogg[at + kPageHeaderBytes - 1];
  if (at + *header > ogg.size()) return false;
  *body = 0;
  // The body length is the sum of the lacing values, so sizes 255, 255 and 10 give a 520-byte
  // body.
  for (size_t i = kPageHeaderBytes; i < *header; ++i) *body += ogg[at + i];
  return at + *header + *body <= ogg.size();
}

void sAppendPage(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<int16_t> fTone(double seconds, int channels, int rate, double amplitude, double frequency) {
  // The frame count is truncated, so 0.05 s at 44100 gives 2205 frames, and 0 s gives an empty
  // vector.
  const int frames = static_cast<int>(seconds * rate);
  std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    // Every channel gets the same sample, and amplitude 0.8 peaks near 26213.
    const double value = amplitude * 32767.0 * std::sin(2.0 * M_PI * frequency * i / rate);
    for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>(value);
  }
  return samples;
}

std::vector<unsigned char> fEncodeOgg(const std::vector<int16_t>& samples, int channels, int rate) {
  std::vector<unsigned char> out;
  vorbis_info info;
  vorbis_info_init(&info);
  // Only the info struct exists at this point, so clearing it alone is enough before returning the
  // empty result.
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
    // Once every frame has been handed over, count is 0 and wrote(0) marks the end of input. That
    // later yields the page flagged end-of-stream, which is the only way out of the loop.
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
    // Drains every block the last write made ready, then every packet the bitrate manager
    // releases.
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

std::vector<unsigned char> fWithOverfullCodebook(std::vector<unsigned char> ogg) {
  // The second page holds the comment header and then the setup header (fEncodeOgg flushes them).
  size_t header = 0, body = 0;
  if (!sPageAt(ogg, 0, &header, &body)) return {};
  const size_t page = header + body;
  if (!sPageAt(ogg, page, &header, &body)) return {};
  size_t comment = 0;
  // The comment packet's length is the sum of the lacing values up to and including the first one
  // below 255; values 255, 255, 40 give 550 bytes. The rest of the body is the setup header.
  for (size_t i = kPageHeaderBytes; i < header; ++i) {
    comment += ogg[page + i];
    if (ogg[page + i] < 255) break;
  }
  unsigned char* setup = ogg.data() + page + header + comment;
  const size_t setupBytes = body - comment;
  // lastBit is 128 + 2 + 3 × 5 = 145, so the setup header must hold at least 19 bytes.
  const size_t lastBit = kBookFlagsBit + 2 + kOneBitCodes * kLengthBits;
  // Both flag bits must be clear, so plain 5-bit lengths follow straight after them.
  if (setupBytes * 8 < lastBit || std::memcmp(setup, "\x05vorbis", 7) != 0 ||
      std::memcmp(setup + kBookSyncByte, "BCV", 3) != 0 || (setup[kBookFlagsBit / 8] & 3) != 0) {
    return {};
  }
  const unsigned char* entries = setup + kBookEntriesByte;
  // The entry count is 24-bit little-endian, and at least three entries are needed for three
  // lengths to exist.
  if ((entries[0] | entries[1] << 8 | entries[2] << 16) < static_cast<int>(kOneBitCodes)) return {};
  // Bits are packed from the lowest bit of each byte up; a stored length of 0 means one bit.
  for (size_t bit = kBookFlagsBit + 2; bit < lastBit; ++bit) {
    // Clearing bits 130 to 144 stores 0 in the first three lengths, which makes three one-bit
    // codes; a binary tree has room for only two.
    setup[bit / 8] &= static_cast<unsigned char>(~(1u << (bit % 8)));
  }
  // A libogg page view over the edited bytes lets ogg_page_checksum_set rewrite the CRC inside the
  // vector itself.
  ogg_page mended;
  mended.header = ogg.data() + page;
  mended.header_len = static_cast<long>(header);
  mended.body = ogg.data() + page + header;
  mended.body_len = static_cast<long>(body);
  ogg_page_checksum_set(&mended);
  return ogg;
}

}  // namespace TEST
}  // namespace QEL
