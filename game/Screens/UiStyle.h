#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/json/Json.h"
#include "engine/tween/Ease.h"

/// The look of every screen in one place: colours, the type scale, corner radii, button and
/// panel sizes, paddings and spacings. Designers tune it in the UI style file; a value that is
/// missing or of the wrong kind keeps its default (with a log line), so a damaged file never
/// stops the game.
struct UiStyle {
  static constexpr const char* kAssetFile = "ui_style.json";
  /// Names of the drawn sprites the screens use (registered by RegisterArt).
  static constexpr const char* kPanelSprite = "ui/panel";
  static constexpr const char* kButtonSprite = "ui/button";
  static constexpr const char* kPillSprite = "ui/pill";
  static constexpr const char* kFrameSprite = "ui/frame";
  static constexpr const char* kDiscSprite = "ui/disc";
  static constexpr const char* kFadeSprite = "ui/fade";
  /// A switch's track when on and when off.
  static constexpr const char* kSwitchOnSprite = "ui/switch_on";
  static constexpr const char* kSwitchOffSprite = "ui/switch_off";

  struct Colors {
    engine::Color dim = engine::Color::FromBytes(8, 10, 28, 190);
    engine::Color panel = engine::Color::FromBytes(38, 50, 96);
    engine::Color panelInset = engine::Color::FromBytes(28, 36, 72);
    engine::Color header = engine::Color::FromBytes(255, 196, 58);
    engine::Color text = engine::Color::FromBytes(255, 255, 255);
    engine::Color textDark = engine::Color::FromBytes(30, 34, 64);
    engine::Color textMuted = engine::Color::FromBytes(176, 190, 232);
    engine::Color outline = engine::Color::FromBytes(16, 20, 48, 220);
    engine::Color primary = engine::Color::FromBytes(52, 199, 110);
    engine::Color secondary = engine::Color::FromBytes(64, 150, 255);
    engine::Color accent = engine::Color::FromBytes(255, 196, 58);
    engine::Color danger = engine::Color::FromBytes(255, 84, 96);
    engine::Color video = engine::Color::FromBytes(255, 128, 48);
    engine::Color disabled = engine::Color::FromBytes(120, 128, 150);
    engine::Color gem = engine::Color::FromBytes(80, 226, 255);
    engine::Color shade = engine::Color::FromBytes(0, 0, 0, 90);
  };
  /// The type scale, in canvas pixels.
  struct FontSizes {
    int huge = 132;
    int title = 76;
    int heading = 58;
    int body = 44;
    int caption = 36;
    int small = 28;
  };
  struct Sizes {
    float panelRadius = 40;
    float buttonRadius = 32;
    float buttonHeight = 150;
    float smallButton = 120;
    float iconSize = 64;
    float padding = 40;
    float spacing = 28;
    /// The bar along the top of a full screen: its way back and title, and the wallet.
    float topBarHeight = 170;
    float textOutline = 3;
    /// How far a button's darker lip shows below it.
    float buttonLip = 10;
    float pressedScale = 0.94f;
  };

  /// One tween a screen element plays each time it comes on: from `from` to `to` over
  /// `duration` seconds after `delay`, `loop` times (-1 endlessly), back and forth when
  /// `pingPong`. What the two values mean depends on the use: a scale, an opacity, or a rise in
  /// canvas pixels from where the element stands.
  struct Motion {
    float from = 1;
    float to = 1;
    float duration = 0.5f;
    float delay = 0;
    int loop = 1;
    bool pingPong = false;
    engine::Ease ease = engine::Ease::Linear;
  };
  struct Motions {
    /// The main menu's blocks sliding in and out (its duration, the delay of its second wave and
    /// its ease; the distances are the menu's own).
    Motion menuSlide{0.0f, 1.0f, 0.35f, 0.05f, 1, false, engine::Ease::BackOut};
    /// The menu's play button breathes, asking to be pressed.
    Motion playPulse{1.0f, 1.06f, 0.7f, 0.0f, -1, true, engine::Ease::SineInOut};
    /// The red dot of something new on a menu button.
    Motion newDotPulse{1.0f, 1.25f, 0.5f, 0.0f, -1, true, engine::Ease::SineInOut};
    /// The wallet's gem floats gently.
    Motion gemBob{0.0f, 6.0f, 0.9f, 0.0f, -1, true, engine::Ease::SineInOut};
    /// The results card pops in.
    Motion cardPopIn{0.85f, 1.0f, 0.35f, 0.0f, 1, false, engine::Ease::BackOut};
    /// The picture of a new character, theme or pet pops in after its pop-up.
    Motion picturePopIn{0.3f, 1.0f, 0.45f, 0.15f, 1, false, engine::Ease::BackOut};
    /// The level-cleared line fades in once its card has landed.
    Motion titleFadeIn{0.0f, 1.0f, 0.4f, 0.35f, 1, false, engine::Ease::QuadOut};
    /// The level-cleared trophy pops in after the card.
    Motion trophyPopIn{0.0f, 1.0f, 0.5f, 0.25f, 1, false, engine::Ease::BackOut};
    /// The revive offer's heart beats while the countdown runs.
    Motion heartBeat{1.0f, 1.12f, 0.35f, 0.0f, -1, true, engine::Ease::QuadInOut};
  };

  /// Where the screens' main blocks stand, in canvas pixels from the point they hang from
  /// (the middle of their parent unless a comment says otherwise), and the store grid's cells.
  struct Layout {
    struct Menu {
      /// Title, best score and level, hung from the top middle.
      glm::vec2 logo{0, -150};
      /// The play button and the row of the other screens' buttons, from the bottom middle.
      glm::vec2 bottomPanel{0, 40};
      glm::vec2 playButton{0, 230};
      glm::vec2 buttonRow{0, -260};
      /// Size of a button in that row.
      glm::vec2 menuButton{220, 190};
      /// The try-again and next-level faces between the title and the buttons.
      glm::vec2 afterLevelFace{0, 20};
      /// The settings button, from the top left corner.
      glm::vec2 settings{40, -40};
    };
    struct Results {
      glm::vec2 card{0, 10};
      /// Its blocks stand one under the other, spaced by the sizes' spacing.
      glm::vec2 cardSize{920, 1480};
    };
    struct LevelInfo {
      /// Score, level badge and progress bar, hung from the top middle.
      glm::vec2 progress{0, -30};
      /// The level gem counter, from the top right corner.
      glm::vec2 levelGems{-30, -40};
      glm::vec2 pauseCard{0, 60};
      glm::vec2 bossBanner{0, 260};
      glm::vec2 levelPassCard{0, 330};
    };
    struct Store {
      /// The title plate, right of the way home in the top bar.
      glm::vec2 titleSize{500, 130};
      /// The unlocked count, from the top right corner of the content.
      glm::vec2 unlockCount{-140, -200};
      glm::vec2 cellSize{290, 400};
      /// From one cell's middle to its neighbour's, across and down (cell size plus spacing).
      glm::vec2 cellPitch{316, 428};
    };
    struct Upgrades {
      /// Height of the sheet over the lower screen, of one upgrade row, and the distance between
      /// neighbouring tabs and pet cells.
      float sheetHeight = 1180;
      float rowHeight = 300;
      float tabPitch = 320;
      float petCellPitch = 152;
    };
    struct SignIn {
      /// Monday to Saturday in rows of three at the pitch, Sunday's wide card below them.
      glm::vec2 dayCell{280, 260};
      glm::vec2 dayPitch{300, 300};
      glm::vec2 sundaySize{880, 240};
    };
    struct Wallet {
      /// From the top right corner: shown, and waiting above the screen.
      glm::vec2 shown{-190, -85};
      glm::vec2 hidden{-190, 160};
    };
    Menu menu;
    Results results;
    LevelInfo levelInfo;
    Store store;
    Upgrades upgrades;
    SignIn signIn;
    Wallet wallet;
  };

  Colors colors;
  FontSizes fontSizes;
  Sizes sizes;
  Motions motions;
  Layout layout;

  /// Reads what the JSON holds over the defaults; each bad value is logged and left default.
  static UiStyle FromJson(const engine::Json& json, std::string_view source);
  static UiStyle FromJsonText(std::string_view text, std::string_view source);
  /// The style file under the asset folder (defaults, logged, when missing or unreadable).
  static UiStyle LoadAsset();

  /// The style the screens build with (the defaults until one is set).
  static const UiStyle& Current();
  static void SetCurrent(const UiStyle& style);

  /// Loads the style file, makes it current and draws its art (once per scene build).
  static void Install();

  /// Draws the rounded panel, button and pill art at the style's radii into the sprite library.
  static void RegisterArt(const UiStyle& style);

  /// A darker shade of a colour (a button's lip, a pressed face).
  static engine::Color Darker(const engine::Color& c, float amount = 0.25f);
};
