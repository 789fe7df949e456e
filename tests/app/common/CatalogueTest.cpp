/*
 * Checks the catalogue loaders by writing small JSON files to a temporary folder, loading them and
 * looking the entries up in the engine's libraries. Broken files go through Failure, which turns
 * the loader's exception into text to compare. The gun tests build on the same fixture and also
 * clear the gun catalogue after each test, because it is reached through static calls and would
 * carry over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/common/ClipCatalogue.h"
#include "app/common/GunCatalogueFile.h"
#include "app/common/MaterialCatalogue.h"
#include "app/common/SpriteCatalogue.h"
#include "app/common/TextureCatalogue.h"
#include "game/core/GunCatalogue.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/SceneFileReader.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tests/platform/prefs/TempFolder.h"

namespace {

class Catalogues : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path p = folder.Path() / name;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a loader opens the path. Writing the same name again replaces the earlier content.
    std::ofstream(p) << text;
    return p;
  }
  // Returns the load error's message. Other exception types pass through and fail the test, and a
  // load that succeeds gives "loaded", which matches none of the expected messages.
  std::string Failure(const std::function<void()>& load) {
    try {
      load();
    } catch (const engine::SceneLoadError& e) {
      return e.what();
    }
    return "loaded";
  }
  TempFolder folder;
};

TEST_F(Catalogues, EntriesAreAddedByName) {
  MaterialCatalogue::Load(Write("materials.json", R"({"materials": [{"name": "SkyTest", "color": "#FF0000"}]})"));
  ClipCatalogue::Load(Write("clips.json", R"({"clips": [{"name": "testBeep", "length": 0.5}]})"));
  ASSERT_NE(engine::Material::Library().Find("SkyTest"), nullptr);
  // The colour is written without alpha digits and must come out opaque, with alpha 1.
  EXPECT_EQ(engine::Material::Library().Find("SkyTest")->color, (engine::Color{1, 0, 0, 1}));
  MaterialCatalogue::Load(Write("materials.json", R"({"materials": [{"name": "Wall", "texture": "textures/brick.png", "tile": 3}]})"));
  const auto wall = engine::Material::Library().Find("Wall");
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(wall->mainTexture, nullptr);
  EXPECT_EQ(wall->mainTexture->file, "textures/brick.png");
  EXPECT_EQ(wall->textureTile, 3);
  ASSERT_NE(engine::AudioClips::Find("testBeep"), nullptr);
  // A missing file adds nothing and is no error.
  EXPECT_NO_THROW(MaterialCatalogue::Load(folder.Path() / "none.json"));
}

TEST_F(Catalogues, BrokenEntriesNameTheFileAndTheEntry) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each row breaks one rule. Only the start of the message is compared, so a loader may add
  // detail after it, but it must open with the bare file name, not the full path.
  for (Case c : {Case{R"({"materials": {}})", "materials.json: expected {\"materials\": [...]}"},
                 Case{R"({"materials": [{"color": "#FFFFFF"}]})", "materials.json: materials[0]: name: expected a text"},
                 Case{R"({"materials": [{"name": "A", "colour": "#FFFFFF"}]})", "materials.json: materials[0]: unknown key"},
                 Case{R"({"materials": [{"name": "A", "color": "red"}]})", "materials.json: materials[0]: color: expected a colour"},
                 Case{R"({"materials": [{"name": "A", "texture": ""}]})", "materials.json: materials[0]: texture: expected a picture file"},
                 Case{R"({"materials": [{"name": "A", "texture": "t.png", "tile": 0}]})", "materials.json: materials[0]: tile: expected metres above 0"}}) {
    std::filesystem::path p = Write("materials.json", c.text);
    EXPECT_THAT(Failure([&] { MaterialCatalogue::Load(p); }), ::testing::StartsWith(c.message)) << c.text;
  }
  // Zero is the boundary value: a length has to be above it, not merely non-negative.
  std::filesystem::path clips = Write("clips.json", R"({"clips": [{"name": "x", "length": 0}]})");
  EXPECT_THAT(Failure([&] { ClipCatalogue::Load(clips); }),
              ::testing::StartsWith("clips.json: clips[0]: length: expected a number of seconds above 0"));
  // The first row's message ends after "file: ", so the reason given for the absent sound may
  // vary. The other two rows also fix how the reason begins.
  for (Case c : {Case{R"({"name": "x", "file": "none.ogg"})", "clips.json: clips[0]: file: "},
                 Case{R"({"name": "x", "file": "../outside.ogg"})", "clips.json: clips[0]: file: expected a path inside"},
                 Case{R"({"name": "x", "file": 3})", "clips.json: clips[0]: file: expected a path"}}) {
    // The rows hold just the clip entry; the surrounding list is added here.
    clips = Write("clips.json", std::string(R"({"clips": [)") + c.text + "]}");
    EXPECT_THAT(Failure([&] { ClipCatalogue::Load(clips); }), ::testing::StartsWith(c.message)) << c.text;
  }
}

TEST_F(Catalogues, AClipWithAFileTakesItsLengthFromTheFile) {
  // The sound is copied next to clips.json because the entry names it by a relative path.
  std::filesystem::copy_file(std::filesystem::path(COMMANDO_SOURCE_DIR) / "content/sounds/uiClick.ogg",
                             folder.Path() / "click.ogg");
  // The stated length of 9 is deliberately far from the sound's 0.05 seconds, so the check below
  // shows which of the two was used.
  ClipCatalogue::Load(Write("clips.json", R"({"clips": [{"name": "testClick", "length": 9, "file": "click.ogg"}]})"));
  auto clip = engine::AudioClips::Find("testClick");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.05, 0.001);
  EXPECT_FALSE(clip->samples().empty());
  // The fixture doesn't clear the clip table, so the test takes its own entry out.
  engine::AudioClips::Remove("testClick");
}

}  // namespace

namespace {

// The gun catalogue: read with the garage record's own names; a broken or ambiguous gun
// is refused before any scene reads it.
class GunCatalogueFileTest : public Catalogues {
 protected:
  void TearDown() override { game::GunCatalogue::Clear(); }
  // Builds a gun entry with the price lists filled in. `extra` goes in just before the closing
  // brace, so it must begin with a comma. It may repeat a key: the "cheap" price below follows the
  // valid 500, and that test expects the later value to be the one read.
  static std::string Gun(const std::string& name, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "price": 500, "priceInDiamond": 2, "scopePrice": [1, 2, 3, 4, 5],
        "rangePrice": [1, 2, 3, 4, 5], "StabilityPrice": [1, 2, 3, 4, 5], "magzinePrice": [1, 2, 3, 4, 5],
        "damagePrice": [1, 2, 3, 4, 5], "weapon": {"damage": 30})" + extra + "}";
  }
};

TEST_F(GunCatalogueFileTest, GunsAreReadInOrderWithTheDiamondPrice) {
  GunCatalogueFile::Load(Write("guns.json", R"({"diamondPrice": 250, "guns": [)" + Gun("Alpha") + "," +
                                                 Gun("Bravo", R"(, "unlocked": true, "texturePrice": [0, 90])") + "]}"));
  // An assertion that stops the test, since the code below indexes the second gun.
  ASSERT_EQ(game::GunCatalogue::Guns().size(), 2u);
  EXPECT_EQ(game::GunCatalogue::Names(), (std::vector<std::string>{"Alpha", "Bravo"}));
  EXPECT_EQ(game::GunCatalogue::DiamondPrice(), 250);
  const game::Details& bravo = game::GunCatalogue::Guns()[1];
  EXPECT_TRUE(bravo.unlocked);
  // This is the gun's own price in diamonds, taken from Gun(), and is separate from the 250 cash
  // that one diamond costs.
  EXPECT_EQ(bravo.priceInDiamond, 2);
  EXPECT_EQ(bravo.texturePrice, (std::vector<int32_t>{0, 90}));
}

TEST_F(GunCatalogueFileTest, ABrokenGunNamesTheFileAndTheGun) {
  struct Case {
    std::string text;
    const char* message;
  };
  // In the first row both guns are well formed and only the shared name is wrong, so the error
  // points at the second, guns[1]. The last row has a valid gun but no diamondPrice, which must be
  // enough to refuse the file.
  for (const Case& c : {
           Case{R"({"diamondPrice": 1, "guns": [)" + Gun("A") + "," + Gun("A") + "]}",
                "guns.json: guns[1]: name: \"A\" is used by an earlier gun"},
           Case{R"({"diamondPrice": 1, "guns": [{"name": "A", "scopePrice": [1]}]})",
                "guns.json: guns[0]: scopePrice: expected the 5 step prices"},
           Case{R"({"diamondPrice": 1, "guns": [)" + Gun("A", R"(, "price": "cheap")") + "]}",
                "guns.json: guns[0]: price: expected an integer"},
           Case{R"({"guns": [)" + Gun("A") + "]}", "guns.json: diamondPrice: expected the cash price of one diamond"},
       }) {
    std::filesystem::path p = Write("guns.json", c.text);
    EXPECT_THAT(Failure([&] { GunCatalogueFile::Load(p); }), ::testing::StartsWith(c.message)) << c.text;
    // This matters most for the repeated name, where guns[0] has nothing wrong with it and must
    // still not be kept once guns[1] fails.
    EXPECT_TRUE(game::GunCatalogue::Guns().empty()) << "nothing half-read is kept";
  }
}

}  // namespace

namespace {

TEST_F(Catalogues, TexturesAreNamedPicturesAndABrokenOneIsNamed) {
  TextureCatalogue::Load(Write("textures.json", R"({"textures": [{"name": "TestCamo", "file": "textures/camo.png", "width": 64}]})"));
  ASSERT_NE(engine::Texture::Library().Find("TestCamo"), nullptr);
  EXPECT_EQ(engine::Texture::Library().Find("TestCamo")->file, "textures/camo.png");
  EXPECT_EQ(engine::Texture::Library().Find("TestCamo")->width, 64);
  // The width alone isn't enough: an entry without a picture file is refused.
  std::filesystem::path p = Write("textures.json", R"({"textures": [{"name": "A", "width": 64}]})");
  EXPECT_THAT(Failure([&] { TextureCatalogue::Load(p); }),
              ::testing::StartsWith("textures.json: textures[0]: file: expected a picture file"));
}

TEST_F(Catalogues, SpritesAreNamedPicturesAndABrokenOneIsNamed) {
  SpriteCatalogue::Load(Write("sprites.json", R"({"sprites": [{"name": "testMarker", "file": "sprites/m.png"}]})"));
  const auto sprite = engine::Sprite::Library().Find("testMarker");
  ASSERT_NE(sprite, nullptr);
  // The sprite entry gives only a file, yet the sprite must come with a texture that points at it;
  // no texture catalogue is loaded in this test.
  ASSERT_NE(sprite->texture, nullptr);
  EXPECT_EQ(sprite->texture->file, "sprites/m.png");
  std::filesystem::path p = Write("sprites.json", R"({"sprites": [{"name": "A"}]})");
  EXPECT_THAT(Failure([&] { SpriteCatalogue::Load(p); }),
              ::testing::StartsWith("sprites.json: sprites[0]: file: expected a picture file"));
}

}  // namespace
