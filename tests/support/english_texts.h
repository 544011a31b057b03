#pragma once
// For tests that read the board readers' reasons in English, the language
// the tool's JSON gives them in: set before the first test of the program.
#include <gtest/gtest.h>

#include "text/texts.h"

namespace kobanu {

class EnglishTexts : public ::testing::Environment {
public:
    void SetUp() override { SetLanguage(Language::English); }
};

inline ::testing::Environment* const englishTexts = ::testing::AddGlobalTestEnvironment(new EnglishTexts);

} // namespace kobanu
