// Test helper: JPEG pictures made with libjpeg-turbo's encoder at full
// quality without chroma subsampling, so that plain colours come back
// within a few steps.
#pragma once

#include <cstdint>
#include <vector>

struct TestRgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// pixels: width x height colours, top row first.
std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<TestRgb>& pixels);
// A picture of one colour.
std::vector<uint8_t> EncodeJpeg(int width, int height, TestRgb colour);
// A grey picture (one channel) of one level.
std::vector<uint8_t> EncodeGreyJpeg(int width, int height, uint8_t level);
// The picture with the width and height of its frame header replaced.
std::vector<uint8_t> WithFrameSize(std::vector<uint8_t> jpeg, int width, int height);
