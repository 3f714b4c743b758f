// The two font files the editor loads by name hold the families the layout expects.
#include "Image.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(Fonts, FilesHoldTheExpectedFamilies)
{
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  const struct
  {
    const char* file;
    const char* family;
    const char* style;
  } cases[] = {
    {"EHSMB.ttf", "Roboto", "Regular"},              // loaded as "Roboto-Regular"
    {"TextFont.ttf", "Roboto Condensed", "Regular"}, // loaded as "TextFont"
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.file);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, resourcePath(c.file).c_str(), 0, &face), 0);
    EXPECT_STREQ(face->family_name, c.family);
    EXPECT_STREQ(face->style_name, c.style);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
}

} // namespace
