/*
 * Checks when and with what CheckAndroidPermission answers the callback given to Init: at once if
 * nothing is missing, otherwise in the next frame, after the request is logged. Which permissions
 * count as granted is set in engine::Permissions, shared static state that the fixture resets
 * before and after each test. Replies are gathered in answers, and comparing the whole list also
 * shows that there is just one. After replying, the component's object goes away.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Tools/CheckAndroidPermission.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/permissions/Permissions.h"

namespace {

class CheckAndroidPermissionTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Permissions::Reset(); }
  void TearDown() override { engine::Permissions::Reset(); }
  CheckAndroidPermission* Make() { return engine.CreateObject("Permissions")->AddComponent<CheckAndroidPermission>(); }
  engine::Engine engine;
  std::vector<bool> answers;
};

TEST_F(CheckAndroidPermissionTest, AllGrantedAnswersTrueAtOnce) {
  auto* check = Make();
  // A Ref turns false once its object is destroyed, so the last check needs no pointer to a dead
  // object.
  engine::Ref<engine::GameObject> object(check->gameObject());
  check->Init([this](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  engine.RunFrames(3, 0.016f);
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_FALSE(object);
}

TEST_F(CheckAndroidPermissionTest, EmptyListCountsAsGranted) {
  // Everything is denied, yet an empty list has nothing that could be missing, so the answer is
  // still true and comes at once.
  engine::Permissions::SetDefaultGranted(false);
  auto* check = Make();
  check->SetPermissions({});
  check->Init([this](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{true}));
}

TEST_F(CheckAndroidPermissionTest, MissingPermissionIsLoggedAndReportedNextFrame) {
  engine::Permissions::SetGranted("android.permission.WRITE_EXTERNAL_STORAGE", false);
  engine::LogCapture log;
  auto* check = Make();
  engine::Ref<engine::GameObject> object(check->gameObject());
  engine.Tick(0.016f);  // started, like the splash screen's first frame
  check->Init([this](bool ok) { answers.push_back(ok); });
  EXPECT_TRUE(answers.empty());
  std::vector<std::string> lines;
  for (auto& l : log.lines()) lines.push_back(l.text);
  // READ_PHONE_STATE is granted here but is logged too: as soon as one permission is missing, the
  // whole list is requested.
  EXPECT_EQ(lines, (std::vector<std::string>{"request permission: android.permission.READ_PHONE_STATE",
                                             "request permission: android.permission.WRITE_EXTERNAL_STORAGE",
                                             "RequestAllPermissions...."}));
  engine.Tick(0.016f);
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  engine.RunFrames(3, 0.016f);
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  EXPECT_FALSE(object);
}

TEST_F(CheckAndroidPermissionTest, InitDuringTheFirstFrameStillWaitsForTheNext) {
  engine::Permissions::SetDefaultGranted(false);
  engine::Log::SetStderrEnabled(false);
  auto* check = Make();
  // The splash screen calls Init from its Start, earlier in the same frame as this Update.
  struct Caller : engine::Component {
    CheckAndroidPermission* target = nullptr;
    std::vector<bool>* out = nullptr;
    void Start() override {
      target->Init([o = out](bool ok) { o->push_back(ok); });
    }
  };
  auto* caller = engine.CreateObject("Splash")->AddComponent<Caller>();
  caller->target = check;
  caller->out = &answers;
  engine.Tick(0.016f);
  // Init and the checker's Update both fall in this tick. An answer given now would be false,
  // taken before the permissions change below.
  EXPECT_TRUE(answers.empty());
  engine::Permissions::SetDefaultGranted(true);  // the answer is taken afresh on the next frame
  engine.Tick(0.016f);
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
