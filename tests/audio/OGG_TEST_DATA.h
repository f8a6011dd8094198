// Test data of the sound tests, benchmark and fuzz target: tones as raw 16-bit PCM and their
// Ogg Vorbis encoding (libvorbisenc, in memory). Any thread; nothing is shared.
#pragma once

#include <cstdint>
#include <vector>

namespace QEL {
namespace TEST {

// A sine tone: seconds long, interleaved channels, amplitude 0..1 of full scale.
std::vector<int16_t> fTone(double seconds, int channels, int rate, double amplitude, double frequency);
// The samples as an Ogg Vorbis stream; empty when the encoder refuses the settings.
std::vector<unsigned char> fEncodeOgg(const std::vector<int16_t>& samples, int channels, int rate);
// fEncodeOgg of fTone.
std::vector<unsigned char> fToneOgg(double seconds, int channels, int rate, double amplitude, double frequency);
// A stream of fEncodeOgg whose first codebook is given three one-bit codes (more than a Huffman
// tree holds), its page checksum mended: the headers read, the decoder cannot be built. Empty when
// the setup header is not laid out as the encoder writes it (unordered, not sparse lengths).
std::vector<unsigned char> fWithOverfullCodebook(std::vector<unsigned char> ogg);

}  // namespace TEST
}  // namespace QEL
