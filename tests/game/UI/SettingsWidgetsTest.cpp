#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tools/AudioController.h"
#include "Tools/StringExtensions.h"
#include "UI/PageButtonsAnimation.h"
#include "UI/SettingController.h"
#include "UI/UpdateLevelNumber.h"
#include "UserData/GameSettings.h"
#include "UserData/PlayData.h"
#include "UserData/Storage/StorageUtility.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/PanelTestScene.h"

namespace {

using paneltest::kDt;
using uitest::ExpectNear;

/// The UI scene with fresh profiles in a memory store and a fixed date.
class SettingsScene : public paneltest::PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    engine::Log::SetStderrEnabled(false);  // the switches' sprites are not in the test library
    // The listener volume is global, so it is put to full before and after each test; a muted
    // switch in one test would otherwise carry over to the next.
    engine::AudioListener::SetVolume(1.0f);
    PlayData::Load();
    GameSettings::Load();
  }
  void TearDown() override {
    engine::AudioListener::SetVolume(1.0f);
    engine::Log::SetStderrEnabled(true);
    PanelScene::TearDown();
  }

  /// A button with its background image and a knob as first child.
  engine::Button* Switch(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = Element(name, parent)->gameObject();
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    // The knob has to be the first child, because KnobOf takes child 0.
    Element(name + "Knob", go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40})
        ->gameObject()
        ->AddComponent<engine::Image>();
    return button;
  }
  static engine::RectTransform* KnobOf(engine::Button* b) {
    return engine::RectTransform::Of(b->gameObject()->transform().GetChild(0)->gameObject());
  }
  static void ExpectSliding(engine::Button* b) {
    // The knob rests at -45 or 45, so staying within 40 on either side proves that it has left one
    // end and not yet reached the other.
    const glm::vec2 p = KnobOf(b)->anchoredPosition();
    EXPECT_GT(p.x, -40.0f);
    EXPECT_LT(p.x, 40.0f);
    EXPECT_EQ(p.y, 0.0f);
  }
  static const std::string& SpriteOf(engine::Button* b) { return b->GetComponent<engine::Image>()->sprite(); }
  /// The settings as stored, read back from the store.
  static GameSettings Stored() { return StorageUtility::Load<GameSettings>("Settings").value(); }

  // The store and the clock are declared before the scoped objects that install them, and so
  // outlive them.
  std::shared_ptr<engine::MemoryPrefStore> store = std::make_shared<engine::MemoryPrefStore>();
  engine::ScopedPrefStore scopedStore{store};
  engine::FakeClock clock{engine::DateTime::FromCivil(2026, 3, 2, 12)};
  engine::ScopedClock scopedClock{&clock};
};

class SettingControllerTest : public SettingsScene {
 protected:
  void SetUp() override {
    SettingsScene::SetUp();
    popup = Element("Settings")->gameObject();
    popup->SetActive(false);
    audioBtn = Switch("Audio", popup);
    shakeBtn = Switch("Shake", popup);
    settings = popup->AddComponent<SettingController>();
    settings->_openBgSprite = "switch_on";
    settings->_closeBgSprite = "switch_off";
    settings->_audioBtn.Reset(audioBtn);
    settings->_shakeBtn.Reset(shakeBtn);
    // The clicks are wired here by the fixture, so Invoke on a button takes the same path as a
    // player's press.
    audioBtn->onClick.AddListener([this] { settings->OnAudioBtnClicked(); });
    shakeBtn->onClick.AddListener([this] { settings->OnShakeBtnClicked(); });
  }

  engine::GameObject* popup = nullptr;
  engine::Button* audioBtn = nullptr;
  engine::Button* shakeBtn = nullptr;
  SettingController* settings = nullptr;
};

TEST_F(SettingControllerTest, EnableShowsTheStoredStatesAtOnce) {
  // Changed in memory before the popup is activated. No frame is run afterwards, so the knobs must
  // be placed directly, off at -45 and on at 45, without a slide.
  GameSettings::instance()->soundFxOn = false;
  popup->SetActive(true);
  EXPECT_EQ(SpriteOf(audioBtn), "switch_off");
  ExpectNear(KnobOf(audioBtn)->anchoredPosition(), {-45, 0});
  EXPECT_EQ(SpriteOf(shakeBtn), "switch_on");
  ExpectNear(KnobOf(shakeBtn)->anchoredPosition(), {45, 0});
}

TEST_F(SettingControllerTest, EachSwitchFlipsItsFlagSavesAndSlidesItsKnob) {
  // The pointer to member lets the same steps check either flag, both in the live settings and in
  // the stored copy.
  struct Case {
    const char* what;
    engine::Button* button;
    bool GameSettings::*flag;
  } cases[] = {
      {"sound", audioBtn, &GameSettings::soundFxOn},
      {"vibration", shakeBtn, &GameSettings::vibrationOn},
  };
  popup->SetActive(true);
  for (const Case& c : cases) {
    engine::Button* b = c.button;
    ASSERT_TRUE(b->Invoke()) << c.what;
    EXPECT_FALSE(GameSettings::instance()->*c.flag) << c.what;
    EXPECT_FALSE(Stored().*c.flag) << c.what;
    EXPECT_EQ(SpriteOf(b), "switch_off") << c.what;
    ExpectNear(KnobOf(b)->anchoredPosition(), {45, 0});  // the slide starts next frame
    // At 0.1 s the knob is between its ends; after 0.25 s in all, the slide is over.
    Run(0.1f);
    ExpectSliding(b);
    Run(0.15f);
    ExpectNear(KnobOf(b)->anchoredPosition(), {-45, 0});

    // The second press restores the flag, so each round leaves its switch on and the check after
    // the loop can expect both to be set.
    ASSERT_TRUE(b->Invoke()) << c.what;
    EXPECT_TRUE(GameSettings::instance()->*c.flag) << c.what;
    EXPECT_TRUE(Stored().*c.flag) << c.what;
    EXPECT_EQ(SpriteOf(b), "switch_on") << c.what;
    Run(0.25f);
    ExpectNear(KnobOf(b)->anchoredPosition(), {45, 0});
  }
  // Each switch touches only its own flag: both are back on.
  EXPECT_TRUE(Stored().soundFxOn);
  EXPECT_TRUE(Stored().vibrationOn);
}

TEST_F(SettingControllerTest, AQuickSecondClickFinishesTheFirstSlideAndSlidesBack) {
  popup->SetActive(true);
  audioBtn->Invoke();
  // Stops early in the slide, so that the second click meets a knob still on its way.
  Run(0.05f);
  ExpectSliding(audioBtn);

  // The flag, the stored copy and the sprite follow the click at once; the knob first jumps to -45
  // and then slides back to 45 over the next frames.
  audioBtn->Invoke();
  // The first slide jumped to its end before the second began.
  ExpectNear(KnobOf(audioBtn)->anchoredPosition(), {-45, 0});
  EXPECT_TRUE(GameSettings::instance()->soundFxOn);
  EXPECT_TRUE(Stored().soundFxOn);
  EXPECT_EQ(SpriteOf(audioBtn), "switch_on");
  Run(0.1f);
  ExpectSliding(audioBtn);
  Run(0.15f);
  ExpectNear(KnobOf(audioBtn)->anchoredPosition(), {45, 0});
  // With the second slide finished, the handle kept by the controller must no longer point to a
  // running tween.
  EXPECT_FALSE(settings->_audioBtnTween.IsActive());
}

TEST_F(SettingControllerTest, OnlyTheSoundSwitchReachesTheAudioController) {
  engine.CreateObject("Audio")->AddComponent<AudioController>();
  engine.RunFrames(1, kDt);  // its Start applies the stored switch
  ASSERT_EQ(engine::AudioListener::volume(), 1.0f);
  popup->SetActive(true);

  // Vibration is pressed first, while the volume is 1, so a switch wired to the wrong flag would
  // show up as silence.
  shakeBtn->Invoke();
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  audioBtn->Invoke();
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  audioBtn->Invoke();
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(SettingControllerTest, WithoutAnAudioControllerTheSwitchStillSaves) {
  popup->SetActive(true);
  // No AudioController exists in this scene; the click has to get past that and still store the
  // flag.
  audioBtn->Invoke();
  EXPECT_FALSE(Stored().soundFxOn);
}

class PageButtonsTest : public SettingsScene {
 protected:
  void SetUp() override {
    SettingsScene::SetUp();
    row = Element("Tabs")->gameObject();
    row->SetActive(false);
    tabs = row->AddComponent<PageButtonsAnimation>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* go = Element("Tab" + std::to_string(i), row)->gameObject();
      go->AddComponent<engine::Image>();
      auto* button = go->AddComponent<engine::Button>();
      auto* icon = Element("Icon" + std::to_string(i), go)->gameObject()->AddComponent<engine::Image>();
      // An odd colour with alpha 0.3: the tabs set alpha to 1 or 0.6, so a value left untouched is
      // noticed, and the blue of 0.6 shows whether the rest of the colour was kept.
      icon->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 0.3f));
      // Buttons, icons and both sprite lists are filled in the same order, since one index is used
      // for all four.
      tabs->_btns.emplace_back(button);
      tabs->_icons.emplace_back(icon);
      tabs->_normalBgSprites.push_back("normal" + std::to_string(i));
      tabs->_selectedBgSprites.push_back("selected" + std::to_string(i));
      // The index is captured by value, so each button keeps its own number after the loop.
      button->onClick.AddListener([this, i] { tabs->OnClick(i); });
    }
  }
  std::string Sprites() const {
    std::string s;
    // Each name is followed by a space, the last one too, which is why the expected strings end in
    // one.
    for (auto& b : tabs->_btns) s += b->GetComponent<engine::Image>()->sprite() + " ";
    return s;
  }
  void ExpectAlphas(float a0, float a1, float a2) const {
    const float want[] = {a0, a1, a2};
    for (size_t i = 0; i < 3; ++i) {
      const engine::Color& c = tabs->_icons[i]->color();
      EXPECT_FLOAT_EQ(c.a, want[i]) << "icon " << i;
      EXPECT_FLOAT_EQ(c.b, 0.6f) << "icon " << i << " keeps its colour";
    }
  }

  engine::GameObject* row = nullptr;
  PageButtonsAnimation* tabs = nullptr;
};

TEST_F(PageButtonsTest, AClickSelectsOneTabAndEnableResetsTheRow) {
  row->SetActive(true);
  EXPECT_EQ(Sprites(), "normal0 normal1 normal2 ");
  ExpectAlphas(1, 1, 1);

  // A selection dims the other icons to 0.6 and leaves the chosen one at 1. Before any click all
  // are at 1.
  tabs->_btns[1]->Invoke();
  EXPECT_EQ(tabs->_selectedIndex, 1);
  EXPECT_EQ(Sprites(), "normal0 selected1 normal2 ");
  ExpectAlphas(0.6f, 1, 0.6f);

  tabs->_btns[2]->Invoke();
  EXPECT_EQ(Sprites(), "normal0 normal1 selected2 ");
  ExpectAlphas(0.6f, 0.6f, 1);

  // Switching the row off and on drops the selection, so the look is that of the first activation.
  row->SetActive(false);
  row->SetActive(true);
  EXPECT_EQ(Sprites(), "normal0 normal1 normal2 ");
  ExpectAlphas(1, 1, 1);
}

TEST_F(PageButtonsTest, AnIndexOutsideTheRowSelectsNothing) {
  row->SetActive(true);
  // Just below the row, just past its end and far outside. No tab matches, so all keep the normal
  // sprite, but the click still dims every icon to 0.6, unlike the 1 after activation.
  for (int index : {-1, 3, 100}) {
    tabs->OnClick(index);
    EXPECT_EQ(Sprites(), "normal0 normal1 normal2 ") << index;
    ExpectAlphas(0.6f, 0.6f, 0.6f);
  }
}

class LevelBadgeTest : public SettingsScene {
 protected:
  void SetUp() override {
    SettingsScene::SetUp();
    root = Element("LevelBadge")->gameObject();
    root->SetActive(false);
    badge = Element("Badge", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 80})
                ->gameObject()
                ->AddComponent<engine::Image>();
    label = Element("Number", badge->gameObject())->gameObject()->AddComponent<engine::Text>();
    // Size 48 and bold must match what RealWidth measures with, or the expected widths would be
    // wrong.
    label->SetFontSize(48);
    label->SetFontStyle(engine::FontStyle::Bold);
    beside = Element("ProgressLeft", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 30}, {40, 40})
                 ->gameObject()
                 ->AddComponent<engine::Image>();
    lv = root->AddComponent<UpdateLevelNumber>();
    lv->currentLevelText.Reset(label);
    lv->lvBackground.Reset(badge);
    lv->progressLeftImage.Reset(beside);
  }
  int RealWidth(const std::string& text) {
    // Measures with the font itself instead of the widget's helper, so the expected width comes
    // from a separate path.
    return engine::Font::Default()->MeasureAdvance(text, 48, engine::FontStyle::Bold);
  }
  engine::RectTransform* BadgeRect() { return badge->rectTransform(); }

  engine::GameObject* root = nullptr;
  engine::Image* badge = nullptr;
  engine::Text* label = nullptr;
  engine::Image* beside = nullptr;
  UpdateLevelNumber* lv = nullptr;
};

TEST_F(LevelBadgeTest, TheBadgeFitsTheNumberAndTheImageMovesByHalfTheGrowth) {
  PlayData::instance()->currentLevel = 7;
  const int w7 = RealWidth("7");
  ASSERT_GT(w7, 0);
  // A badge already fitting the number stays as it is: nothing moves.
  BadgeRect()->SetSizeDelta({static_cast<float>(w7) + 90.0f, 80.0f});
  root->SetActive(true);
  EXPECT_EQ(label->text(), "7");
  ExpectNear(BadgeRect()->sizeDelta(), {w7 + 90.0f, 80.0f});
  ExpectNear(beside->rectTransform()->anchoredPosition(), {200, 30});

  // One badge 10 narrower than the number needs: it grows by 10, the image moves 5 right.
  BadgeRect()->SetSizeDelta({w7 + 80.0f, 80.0f});
  // The fit is made on activation, so the root is switched off and on after each change.
  root->SetActive(false);
  root->SetActive(true);
  ExpectNear(BadgeRect()->sizeDelta(), {w7 + 90.0f, 80.0f});
  ExpectNear(beside->rectTransform()->anchoredPosition(), {205, 30});

  // A longer number: the text width with the label's real font, size and style.
  PlayData::instance()->currentLevel = 12345;
  root->SetActive(false);
  root->SetActive(true);
  const int w = RealWidth("12345");
  EXPECT_EQ(w, StringExtensions::CalculateTextLength("12345", *label->font(), 48, engine::FontStyle::Bold));
  // Five digits against one; the factor of 4 leaves room for digits narrower than the 7.
  EXPECT_GT(w, 4 * w7);
  ExpectNear(BadgeRect()->sizeDelta(), {w + 90.0f, 80.0f});
  // The shift adds to the 205 reached before: half the difference between the two text widths, as
  // the padding of 90 is the same in both.
  ExpectNear(beside->rectTransform()->anchoredPosition(), {205 + (w - w7) * 0.5f, 30});
}

TEST_F(LevelBadgeTest, AMissingBadgeLogsAndChangesNothing) {
  lv->lvBackground.Reset();
  // Capturing starts before the activation that logs. Exactly one error is expected, and the image
  // stays at its first place because there is no growth to follow.
  engine::LogCapture log;
  root->SetActive(true);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  ExpectNear(beside->rectTransform()->anchoredPosition(), {200, 30});
}

}  // namespace
