// Shared helpers of the data tests: a temporary folder, UTF-8 fixture files written as
// Shift-JIS, and the message boxes shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host_offscreen.h"
#include "platform/text.h"
#include "tests/support/test_support.h"

class DataTest : public testing::Test {
 protected:
  void SetUp() override { OffscreenClearBoxes(); }

  // Writes `utf8` converted to Shift-JIS into the temporary folder; returns its path.
  std::string Put(const std::string& name, std::string_view utf8) {
    std::string path = dir_.path() + "/" + name;
    WriteFile(path, Sjis(utf8));
    return path;
  }
  std::string Missing() const { return dir_.path() + "/does_not_exist"; }

  // The texts (UTF-8) of the boxes shown so far; each must have the caption エラー.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const BoxRecord& box : OffscreenBoxes()) {
      EXPECT_EQ(box.caption, "エラー");
      texts.push_back(box.text);
    }
    return texts;
  }

  ScopedTempDir dir_;
};

using Texts = std::vector<std::string>;
