#include <gtest/gtest.h>

#include "Tools/AudioClips.h"
#include "engine/audio/AudioClipLibrary.h"

namespace {

// Each test starts and ends with an empty library, so no other test meets silent clips.
class SoundPreparationTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::AudioClipLibrary::Clear(); }
  void TearDown() override {
    AudioClips::TakePrepared();
    engine::AudioClipLibrary::Clear();
  }
};

TEST_F(SoundPreparationTest, WithNothingToHearEveryNameGetsASilentClipAtOnce) {
  AudioClips::Prepare(false);
  EXPECT_FALSE(AudioClips::TakePrepared());  // nothing was left to synthesise
  for (const std::string& name : AudioClips::Names()) {
    engine::AudioClipRef clip = AudioClips::Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name, name);
    EXPECT_TRUE(clip->samples.empty()) << name;
  }
}

TEST_F(SoundPreparationTest, AudibleSoundsAreMadeAwayFromTheCallerAndMatchTheDirectOnes) {
  AudioClips::RegisterAll();
  std::vector<engine::AudioClipRef> direct;
  for (const std::string& name : AudioClips::Names()) direct.push_back(engine::AudioClipLibrary::Find(name));
  engine::AudioClipLibrary::Clear();

  AudioClips::Prepare(true);
  AudioClips::Prepare(true);  // a second call starts no second worker
  // Nothing is registered until asked for; the first Get takes the worker's clips.
  const std::vector<std::string> names = AudioClips::Names();
  for (size_t i = 0; i < names.size(); ++i) {
    engine::AudioClipRef clip = AudioClips::Get(names[i]);
    ASSERT_NE(clip, nullptr) << names[i];
    EXPECT_EQ(clip->samples, direct[i]->samples) << names[i];
  }
  EXPECT_FALSE(AudioClips::TakePrepared());
}

}  // namespace
