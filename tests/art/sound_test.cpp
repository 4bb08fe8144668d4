/*
 * Synthesises the game's clips and measures them: names and order, loudness, peaks, spectrum, loop
 * seams and lengths. The clips come from one catalogue, built on first use and only read
 * afterwards; tests that need a second build or other contents make their own. The helpers read
 * samples as interleaved stereo, left before right. A new clip needs a place in the expected order
 * and a row in the loudness table, or those two tests fail. The remaining tests take the layers
 * beneath one at a time: note and drum notation, rendering, oscillators, finishing and WAV files,
 * the last written to a folder of each test's own.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "art/sound_catalogue.h"
#include "art/sound_instruments.h"
#include "art/sound_loudness.h"
#include "art/sound_music.h"
#include "art/sound_stacks.h"
#include "art/sound_synth.h"
#include "art/sound_wav.h"

namespace {

using art::ClipCatalogue;
using platform::AudioClip;

// The synthesis runs once per process, on the first call, and the reference stays valid for all
// the tests that follow.
const ClipCatalogue& catalogue() {
  static const ClipCatalogue built = art::buildClipCatalogue();
  return built;
}

// introGame has to stay last: the order test leaves off the final entry because the intro stands
// at the front of the catalogue.
constexpr std::array<std::string_view, 13> kOneShots{
    "buttonClick",     "increaseLines",   "increaseBet", "stopSpinningClip", "dailyRewardCollectClip",
    "clickFrogBonus2", "badSun",          "goodSun",     "enterClick",       "catAdd",
    "catBonus",        "catBonusSpecial", "introGame"};
// Played as a win's size asks, after the clips above in the catalogue.
constexpr std::array<std::string_view, 6> kWinSounds{"winSting",      "bigWinJingle",   "hugeWinJingle",
                                                     "megaWinJingle", "jackpotFanfare", "bonusEntrySting"};
// The chance rounds' effects, then the menus' and the machine's own songs, last in the catalogue.
constexpr std::array<std::string_view, 5> kRoundEffects{"jaguarRun", "rouletteSpin", "rouletteStop", "diceRattle",
                                                        "diceLand"};
// These two do not stand side by side in the catalogue: the menu's song follows the intro, the
// machine's comes after the round effects.
constexpr std::array<std::string_view, 2> kScreenSongs{"menuMusic", "machineMusic"};
// A count-up's coins by the win's size, then the quiet return's tick, last of all.
constexpr std::array<std::string_view, 4> kCoinRuns{"coinRunWin", "coinRunBig", "coinRunHuge", "coinRunMega"};
// The spin and coin loops have to stay the last two, as the order test cuts off two entries and
// adds these by their constants.
constexpr std::array<std::string_view, 8> kLoops{"bonus1BG", "bonus2BG", "bonus3BG",         "bonus4BG",
                                                 "bonus5BG", "bonus6BG", art::kSpinLoopClip, art::kCoinLoopClip};
// The round effects that loop while their animation runs.
constexpr std::array<std::string_view, 3> kLoopingEffects{"jaguarRun", "rouletteSpin", "diceRattle"};

// Every clip a channel loops.
std::vector<std::string_view> everyLoop() {
  // The views point at string literals or the catalogue's constants, so they outlive the returned
  // list.
  std::vector<std::string_view> loops(kLoops.begin(), kLoops.end());
  loops.insert(loops.end(), kScreenSongs.begin(), kScreenSongs.end());
  loops.insert(loops.end(), kLoopingEffects.begin(), kLoopingEffects.end());
  return loops;
}

// Takes every second sample from c on: {L0, R0, L1, R1} gives {L0, L1} for 0 and {R0, R1} for 1.
std::vector<int> channel(const AudioClip& clip, int c) {
  std::vector<int> out;
  for (std::size_t i = static_cast<std::size_t>(c); i < clip.samples.size(); i += 2) out.push_back(clip.samples[i]);
  return out;
}

// Measures both channels together against a full scale of 32768, so a steady 16384 reads about -6
// dB. An empty clip would divide by zero, which is why the caller asserts samples first.
double rmsDb(const AudioClip& clip) {
  double sum = 0;
  for (const auto s : clip.samples) sum += double(s) * s;
  return 20 * std::log10(std::sqrt(sum / double(clip.samples.size())) / 32768.0);
}

// A clip and its other takes.
std::vector<platform::AudioClipRef> takesOf(std::string_view name) {
  // The main clip comes first and its takes after it. An unknown name leaves a single null in the
  // list, so callers that walk a table of names assert the clip before asking for its takes.
  const auto clip = catalogue().clip(name);
  std::vector<platform::AudioClipRef> all{clip};
  if (clip) all.insert(all.end(), clip->takes.begin(), clip->takes.end());
  return all;
}

// Worked in int, because the magnitude of -32768 does not fit in 16 bits.
int peakSample(const AudioClip& clip) {
  int peak = 0;
  for (const auto s : clip.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// Share of a clip's energy that passes a 4th-order filter.
double energyShare(const AudioClip& clip, art::synth::BiquadCoefficients filter) {
  double all = 0, passed = 0;
  for (int c = 0; c < 2; ++c) {
    // Two second-order filters in a row make the fourth order. Each channel gets a fresh pair, so
    // what the left channel leaves in the filters does not ring on into the right.
    art::synth::Biquad first(filter), second(filter);
    for (const int s : channel(clip, c)) {
      const double x = s / 32768.0, y = second.process(first.process(x));
      all += x * x;
      passed += y * y;
    }
  }
  // A silent clip gives 0/0, which is not a number; comparisons with it are false, so the
  // expectation using it fails.
  return passed / all;
}

// The same wave goes to both channels. Amplitude 1 peaks at 32767, which still fits a sample, and
// 0.1 peaks 20 dB below that.
AudioClip sine(double hz, double amplitude, double seconds) {
  AudioClip clip{.name = "sine", .sampleRate = 44100, .channels = 2, .samples = {}};
  for (std::size_t i = 0; i < art::synth::framesFor(seconds); ++i) {
    const auto v = static_cast<std::int16_t>(
        std::lround(32767 * amplitude * std::sin(art::synth::kTwoPi * hz * double(i) / 44100)));
    clip.samples.insert(clip.samples.end(), {v, v});
  }
  return clip;
}

// A folder path for one test, cleared before and after it. The constructor does not create the
// folder, so a test either makes it or checks that the code under test does. The process id and
// test names in the path keep parallel runs apart.
class TempDir {
 public:
  TempDir() {
    // GoogleTest gives a null pointer here when no test is running, so a TempDir can be made only
    // inside a test.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("slot-sound-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    // Clears what a crashed run with the same process id may have left, since its destructor did
    // not run.
    std::filesystem::remove_all(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Opened as binary so that no line ending is translated. A file that cannot be opened reads as
// empty and fails the size check that follows.
std::vector<unsigned char> readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts from the highest byte and shifts it up as the lower ones join: 0x22 0x56 becomes 0x5622,
// which is 22050. The bytes are unsigned, so none spreads its sign over the others, and at()
// throws when the file is too short.
std::uint32_t littleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
  std::uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = (v << 8) | bytes.at(at + static_cast<std::size_t>(i));
  return v;
}

}  // namespace

TEST(ClipCatalogue, HoldsEveryClipOnceInItsFixedOrderAsStereo44k) {
  // The intro and the menu's song first: a first launch hears them before the rest is made.
  std::vector<std::string_view> expected{"introGame", "menuMusic"};
  // One short of the end, as introGame already stands first.
  expected.insert(expected.end(), kOneShots.begin(), kOneShots.end() - 1);
  // Adds the six bonus songs only; the spin and coin loops follow by their constants.
  expected.insert(expected.end(), kLoops.begin(), kLoops.end() - 2);
  expected.push_back(art::kSpinLoopClip);
  expected.push_back(art::kCoinLoopClip);
  expected.insert(expected.end(), kWinSounds.begin(), kWinSounds.end());
  expected.insert(expected.end(), kRoundEffects.begin(), kRoundEffects.end());
  expected.push_back("machineMusic");
  expected.insert(expected.end(), kCoinRuns.begin(), kCoinRuns.end());
  expected.push_back("softTick");
  expected.insert(expected.end(), {"suspenseRise", "suspenseLand", "suspenseMiss", "triggerNote"});

  std::vector<std::string_view> names;
  for (const auto& clip : catalogue().all()) {
    names.push_back(clip->name);
    EXPECT_EQ(clip->sampleRate, 44100) << clip->name;
    EXPECT_EQ(clip->channels, 2) << clip->name;
    // An odd count would mean a last frame with only one channel.
    EXPECT_EQ(clip->samples.size() % 2, 0u) << clip->name;
    // Looking a clip up by its name must give the very object the list holds.
    EXPECT_EQ(catalogue().clip(clip->name), clip);
  }
  // Compares order and length at once, so a clip added, dropped or moved fails until the expected
  // list follows.
  EXPECT_EQ(names, expected);
  for (const auto name : everyLoop()) EXPECT_TRUE(catalogue().loops(name)) << name;
  for (const auto name : kOneShots) EXPECT_FALSE(catalogue().loops(name)) << name;
  for (const auto name : kCoinRuns) EXPECT_FALSE(catalogue().loops(name)) << name;
  // softTick is marked as a loop without being in everyLoop, so it is asked for by itself.
  EXPECT_TRUE(catalogue().loops("softTick"));
  // An unknown name is answered with null and false, not with an exception.
  EXPECT_EQ(catalogue().clip("noSuchClip"), nullptr);
  EXPECT_FALSE(catalogue().loops("noSuchClip"));
}

// A phone's tab synthesises one song at a time: the clips must be the very same samples.
TEST(ClipCatalogue, OneThreadMakesTheSameClipsAsSeveral) {
  const ClipCatalogue alone = art::buildClipCatalogue({.mostThreads = 1});
  // Stops here on a difference, as the loop reads both lists by the same index.
  ASSERT_EQ(alone.all().size(), catalogue().all().size());
  for (std::size_t i = 0; i < alone.all().size(); ++i) {
    const AudioClip& one = *alone.all()[i];
    const AudioClip& several = *catalogue().all()[i];
    EXPECT_EQ(one.name, several.name);
    // Wrapped in EXPECT_TRUE so that a failure reports the clip's name and not its samples.
    EXPECT_TRUE(one.samples == several.samples) << one.name;
    EXPECT_EQ(one.takes.size(), several.takes.size()) << one.name;
  }
}

TEST(ClipCatalogue, EveryClipIsAudibleBelowFullScaleAndCentred) {
  for (const auto& clip : catalogue().all()) {
    ASSERT_FALSE(clip->samples.empty()) << clip->name;
    EXPECT_GT(rmsDb(*clip), -36.0) << clip->name;
    const auto [low, high] = std::minmax_element(clip->samples.begin(), clip->samples.end());
    // Both bounds are strict, so a sample at either end of the range counts as clipped.
    EXPECT_GT(*low, -32767) << clip->name << " clips";
    EXPECT_LT(*high, 32767) << clip->name << " clips";
    for (int c = 0; c < 2; ++c) {
      // Averaged for each channel by itself, since opposite offsets left and right would cancel in
      // a common mean. The limit of 0.002 of full scale is about 65 sample steps.
      double mean = 0;
      for (const int s : channel(*clip, c)) mean += s;
      mean /= double(clip->samples.size() / 2);
      EXPECT_LT(std::abs(mean), 0.002 * 32768) << clip->name << " has a DC offset";
    }
  }
}

TEST(Loudness, ReadsASineAtItsLevelInLongAndShortClips) {
  // A 1 kHz sine in both channels reads its level in dBFS as LUFS; a clip
  // shorter than a gating block is measured over its whole length.
  for (const double seconds : {2.0, 0.39, 0.12}) {
    // The expected values are the amplitudes in decibels: 20·log10(0.1) is -20, and 20·log10(0.5)
    // is about -6.
    EXPECT_NEAR(art::loudnessLufs(sine(1000, 0.1, seconds)), -20.0, 0.2) << seconds << " s";
    EXPECT_NEAR(art::loudnessLufs(sine(1000, 0.5, seconds)), -6.0, 0.2) << seconds << " s";
  }
  // Silence has no finite loudness, so code comparing levels has to expect an infinite reading.
  EXPECT_TRUE(std::isinf(art::loudnessLufs(sine(1000, 0.0, 1.0))));
  // A small speaker keeps 1 kHz and loses 100 Hz.
  EXPECT_NEAR(art::smallSpeakerLoudnessLufs(sine(1000, 0.1, 1.0)), -20.0, 0.5);
  // The same tone level as the 1 kHz case, so the 100 Hz sine has to lose at least 30 LU.
  EXPECT_LT(art::smallSpeakerLoudnessLufs(sine(100, 0.1, 1.0)), -50.0);
}

TEST(ClipCatalogue, EveryClipSitsAtTheLoudnessOfItsKind) {
  // Targets in LUFS, which the table shifts by tier. The jingles land at -14.7, -13.2 and -11.7,
  // the coin runs at -18.2, -16.7, -15.2 and -13.7, so each larger win is 1.5 LU louder than the
  // one before.
  constexpr double kEffect = -17, kReward = -14, kMusic = -24, kScreenMusic = -26;
  struct Case {
    std::string_view name;
    double lufs;
  };
  const Case cases[] = {
      {"buttonClick", kEffect},
      {"increaseLines", kEffect},
      {"increaseBet", kEffect},
      {"stopSpinningClip", kEffect},
      {"clickFrogBonus2", kEffect},
      {"badSun", kEffect},
      {"enterClick", kEffect},
      {"catAdd", kEffect},
      {"spinLoop", kEffect},
      {"coinLoop", kEffect},
      {"goodSun", kReward},
      {"dailyRewardCollectClip", kReward},
      {"catBonus", kReward},
      {"catBonusSpecial", kReward},
      {"introGame", kReward},
      {"bonus1BG", kMusic},
      {"bonus2BG", kMusic},
      {"bonus3BG", kMusic},
      {"bonus4BG", kMusic},
      {"bonus5BG", kMusic},
      {"bonus6BG", kMusic},
      {"winSting", kReward - 1.2},
      {"bigWinJingle", kReward - 0.7},  // the win ladder: 1.5 LU a tier
      {"hugeWinJingle", kReward + 0.8},
      {"megaWinJingle", kReward + 2.3},
      {"jackpotFanfare", kReward},
      {"bonusEntrySting", kReward},
      {"menuMusic", kScreenMusic},
      {"machineMusic", kScreenMusic},
      {"jaguarRun", kEffect},
      {"rouletteSpin", kEffect},
      {"rouletteStop", kEffect},
      {"diceRattle", kEffect},
      {"diceLand", kEffect},
      {"coinRunWin", kEffect - 1.2},
      {"coinRunBig", kEffect + 0.3},
      {"coinRunHuge", kEffect + 1.8},
      {"coinRunMega", kEffect + 3.3},
      {"softTick", kEffect - 4},  // under the coins it stands for
      {"suspenseRise", kEffect},
      {"suspenseLand", kReward},
      {"suspenseMiss", kEffect - 4},  // a soft fall
      {"triggerNote", kEffect},
  };
  // Ties the table to the catalogue: with equal sizes and every row found, a new clip cannot go
  // without a target.
  ASSERT_EQ(std::size(cases), catalogue().all().size());
  for (const auto& c : cases) {
    ASSERT_TRUE(catalogue().clip(c.name)) << c.name;
    // Each take is held to the target, so the choice of take does not change how loud an effect
    // seems.
    for (const auto& take : takesOf(c.name)) EXPECT_NEAR(art::loudnessLufs(*take), c.lufs, 1.0) << c.name;
  }
  // What plays over the bonus music stands at least 6 LU above the loudest loop.
  double loudestMusic = -100;
  // The targets of music and effects are 7 LU apart, but the tolerance of 1 on each side could
  // shrink that to 5, so the gap of 6 is measured on its own.
  for (const auto name : {"bonus1BG", "bonus2BG", "bonus3BG", "bonus4BG", "bonus5BG", "bonus6BG"})
    loudestMusic = std::max(loudestMusic, art::loudnessLufs(*catalogue().clip(name)));
  for (const auto name : {"goodSun", "badSun", "clickFrogBonus2", "coinLoop", "buttonClick"})
    EXPECT_GE(art::loudnessLufs(*catalogue().clip(name)), loudestMusic + 6) << name;
}

TEST(ClipCatalogue, SoundsCarryOnAPhoneSpeaker) {
  using art::synth::BiquadCoefficients;
  // The reel stop plays five times a spin: most of it must survive a small
  // speaker, and it comes in takes that differ, so a thousand stops do not grate.
  const auto stops = takesOf("stopSpinningClip");
  EXPECT_GE(stops.size(), 3u);
  EXPECT_LE(stops.size(), 5u);
  // Each take is compared with those before it, so three takes give the pairs 1-0, 2-0 and 2-1,
  // each once.
  for (std::size_t i = 0; i < stops.size(); ++i) {
    // Passing through the small speaker may cost at most 4 LU.
    EXPECT_GT(art::smallSpeakerLoudnessLufs(*stops[i]), art::loudnessLufs(*stops[i]) - 4.0) << "take " << i;
    EXPECT_EQ(stops[i]->name, "stopSpinningClip");
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(stops[i]->samples, stops[j]->samples) << i << " and " << j;
  }
  for (const auto name : {"bonus1BG", "bonus2BG", "bonus3BG", "bonus4BG", "bonus5BG", "bonus6BG", "introGame"}) {
    // At most 15 percent of the energy may lie in what passes a 150 Hz low-pass, which a phone
    // hardly plays.
    EXPECT_LT(energyShare(*catalogue().clip(name), BiquadCoefficients::lowPass(150)), 0.15) << name << ": sub-bass";
  }
  // Coins ring bright, but nothing above 12 kHz that would only hiss.
  for (const auto name : {"coinLoop", "increaseBet", "goodSun"}) {
    EXPECT_LT(energyShare(*catalogue().clip(name), BiquadCoefficients::highPass(12000)), 0.002) << name;
  }
}

// The effects heard most, as a phone plays them: body between 300 Hz and 2 kHz, the harsh
// 2-5 kHz band kept down, and reel stops with headroom to spare.
TEST(ClipCatalogue, EffectsKeepTheirBodyAndHeadroomOnAPhone) {
  using art::synth::BiquadCoefficients;
  // Gives the loss as a positive number: -17 in full and -19.5 on the phone is 2.5, within the 3.0
  // allowed below.
  const auto phoneLoss = [](const AudioClip& clip) {
    return art::loudnessLufs(clip) - art::smallSpeakerLoudnessLufs(clip);
  };
  EXPECT_LE(phoneLoss(*catalogue().clip("jaguarRun")), 3.0) << "the jaguar's paws carry";
  struct Bright {
    const char* name;
    double mostHarsh;  // share of the energy in 2-5 kHz
  };
  // The dice get half the allowance of the three jingles.
  for (const Bright b : {Bright{"catBonus", 0.1}, Bright{"catBonusSpecial", 0.1}, Bright{"dailyRewardCollectClip", 0.1},
                         Bright{"diceRattle", 0.05}}) {
    const AudioClip& clip = *catalogue().clip(b.name);
    EXPECT_LT(energyShare(clip, BiquadCoefficients::bandPass(3200, 0.9)), b.mostHarsh) << b.name;
  }
  // A floor, where the harsh band has a ceiling: low harshness alone could also be met by a sound
  // with no body, so energy around 490 Hz is asked for.
  EXPECT_GT(energyShare(*catalogue().clip("diceRattle"), BiquadCoefficients::bandPass(490, 1.2)), 0.15)
      << "the dice have a cup's body";
  // 5 dB below 32767 is about 18426, so this lies just under it.
  constexpr int kMinus5Dbfs = 18420;
  for (const auto& take : takesOf("stopSpinningClip")) EXPECT_LT(peakSample(*take), kMinus5Dbfs) << "reel stop";
}

TEST(SoundStacks, TheLoudestMomentsOfPlayStayUnderTheCeiling) {
  constexpr int kCeiling = 29205;  // -1 dBFS
  const auto stacks = art::worstStacks(catalogue());
  std::vector<std::string> names;
  for (const auto& stack : stacks) {
    names.push_back(stack.name);
    // The ceiling applies to the mixed result, since clips that each stay below it can still add
    // up to more.
    EXPECT_LE(peakSample(stack), kCeiling) << stack.name;
    EXPECT_GT(peakSample(stack), kCeiling / 2) << stack.name << " lost its sounds";  // limited, not silenced
  }
  // The order counts further down: index 1 is the four reel stops, and 4 to 7 are the win ladder
  // from the sting to the mega jingle.
  EXPECT_EQ(names, (std::vector<std::string>{"stack-maxBet", "stack-fourReelStops", "stack-goodSunOverBonus1",
                                             "stack-fanfareOverAward", "stack-winSting", "stack-bigWinJingle",
                                             "stack-hugeWinJingle", "stack-megaWinJingle"}));
  // The win ladder: each tier's whole show at least 1.2 LU louder than the one below.
  for (std::size_t tier = 5; tier < stacks.size(); ++tier)
    EXPECT_GE(art::loudnessLufs(stacks[tier]) - art::loudnessLufs(stacks[tier - 1]), 1.2) << stacks[tier].name;
  // Four stops in one frame sound as one stop raised a little, not four copies.
  const double one = art::loudnessLufs(*catalogue().clip("stopSpinningClip"));
  // Four identical copies added together would be about 12 dB louder than one, so the limit of 3.5
  // requires the mix to hold repeats back.
  EXPECT_LT(art::loudnessLufs(stacks[1]), one + 3.5);
}

TEST(Instruments, TheSurdoKeepsItsSkinThroughAPhonesSpeaker) {
  // Its fundamental sits far below what a phone plays: the skin's tone must carry it.
  for (const double velocity : {0.4, 0.9}) {  // muted and open strokes
    // A new mix for each stroke, because finish takes over the one it is given.
    art::synth::Mix mix = art::synth::Mix::ofSeconds(2.0, false);
    mix.add(art::synth::surdo({.hz = 55, .velocity = velocity, .seconds = 0.5, .seed = 1}), 0, 1.0);
    const platform::AudioClip clip = art::synth::finish(std::move(mix), "surdo", -17);
    // Both readings come from the same clip, so its overall level cancels out and the balance
    // between skin tone and fundamental decides.
    EXPECT_LE(art::loudnessLufs(clip) - art::smallSpeakerLoudnessLufs(clip), 6.0) << "velocity " << velocity;
  }
}

TEST(ClipCatalogue, LoopsJoinWithoutAClick) {
  // The jump from the last frame to the first must look like any other step
  // around it: no bigger than the 95th percentile of the steps either side.
  constexpr std::size_t kAround = 256;
  for (const auto name : everyLoop()) {
    const auto clip = catalogue().clip(name);
    ASSERT_TRUE(clip) << name;
    for (int c = 0; c < 2; ++c) {
      const auto x = channel(*clip, c);
      // Long enough that the window at the end and the one at the start do not overlap, and the
      // subtraction below cannot wrap round.
      ASSERT_GT(x.size(), 2 * kAround);
      std::vector<int> steps;
      // Gives 255 steps from the end, and the next loop 256 from the start. The jump across the
      // seam is in neither, so it is judged against its surroundings only.
      for (std::size_t i = x.size() - kAround; i + 1 < x.size(); ++i) steps.push_back(std::abs(x[i + 1] - x[i]));
      for (std::size_t i = 0; i < kAround; ++i) steps.push_back(std::abs(x[i + 1] - x[i]));
      std::sort(steps.begin(), steps.end());
      // Of the 511 sorted steps this takes index 485, which leaves 25 larger ones: a few sharp
      // steps nearby do not excuse a bad seam.
      const int typical = steps[steps.size() * 95 / 100];
      EXPECT_LE(std::abs(x.front() - x.back()), typical) << name << " channel " << c;
    }
  }
}

TEST(ClipCatalogue, LoopsStartQuietly) {
  constexpr int kQuiet = 700;  // -33 dBFS: a channel starting a loop does not click
  for (const auto name : everyLoop()) {
    const auto clip = catalogue().clip(name);
    ASSERT_TRUE(clip) << name;
    // Sample 0 is the left and sample 1 the right channel of the first frame. A loop starts
    // without a fade, so the clip itself has to begin near zero.
    EXPECT_LE(std::abs(clip->samples[0]), kQuiet) << name;
    EXPECT_LE(std::abs(clip->samples[1]), kQuiet) << name;
  }
}

TEST(ClipCatalogue, CountUpsRingUnderTheBandWhereTheEarIsHarshest) {
  using art::synth::BiquadCoefficients;
  // Listed here are the sounds that repeat or run on during a spin or a count-up, where harshness
  // would tire the ear soonest.
  struct Case {
    std::string_view name;
    double most;  // share of the energy at 2-5 kHz
  };
  const Case cases[] = {
      {"coinLoop", 0.1},    {"coinRunWin", 0.1}, {"coinRunBig", 0.1}, {"coinRunHuge", 0.1},
      {"coinRunMega", 0.1}, {"softTick", 0.05},  {"spinLoop", 0.05},
  };
  for (const Case& c : cases) {
    const AudioClip& clip = *catalogue().clip(c.name);
    // What lies above 2 kHz less what lies above 5 kHz leaves the band between: shares of 0.25 and
    // 0.18 give 0.07, under the coins' limit of 0.1.
    const double band =
        energyShare(clip, BiquadCoefficients::highPass(2000)) - energyShare(clip, BiquadCoefficients::highPass(5000));
    EXPECT_LT(band, c.most) << c.name;
    // Still coins, not a dull knock: they ring above 1 kHz.
    if (c.name.starts_with("coin")) {
      // Applies to the coin loop and the coin runs; softTick and spinLoop are not meant to ring
      // and have only the ceiling.
      EXPECT_GT(energyShare(clip, BiquadCoefficients::highPass(1000)), 0.3) << c.name;
    }
  }
  // The larger the win, the longer its run.
  for (std::size_t i = 1; i < kCoinRuns.size(); ++i)
    EXPECT_GT(catalogue().clip(kCoinRuns[i])->seconds(), catalogue().clip(kCoinRuns[i - 1])->seconds() + 0.4)
        << kCoinRuns[i];
}

TEST(ClipCatalogue, OneShotsStartAndEndInSilence) {
  constexpr int kQuiet = 64;  // -54 dBFS
  std::vector<std::string_view> oneShots(kOneShots.begin(), kOneShots.end());
  // Coin runs play once too, so they have to meet the same silence at both ends.
  oneShots.insert(oneShots.end(), kCoinRuns.begin(), kCoinRuns.end());
  for (const auto name : oneShots) {
    ASSERT_TRUE(catalogue().clip(name)) << name;
    for (const auto& clip : takesOf(name)) {
      const auto& s = clip->samples;
      for (int c = 0; c < 2; ++c) {
        // Each take is checked, because any of them may be the one that plays.
        EXPECT_LE(std::abs(s[static_cast<std::size_t>(c)]), kQuiet) << name << " starts with a click";
        // The last frame starts two samples before the end, so c picks its left or right sample.
        EXPECT_LE(std::abs(s[s.size() - 2 + static_cast<std::size_t>(c)]), kQuiet) << name << " ends with a click";
      }
    }
  }
}

TEST(ClipCatalogue, DurationsSuitWhereTheyPlay) {
  struct Case {
    std::string_view name;
    double minSeconds, maxSeconds;
  };
  // Reel stops come 0.15 s apart and controls are pressed quickly; the bonus
  // music loops 8 to 16 s; the channels' loops are short but not buzzing.
  const Case cases[] = {
      {"buttonClick", 0.03, 0.3},
      {"increaseLines", 0.1, 0.6},
      {"increaseBet", 0.1, 0.6},
      {"stopSpinningClip", 0.1, 0.5},
      {"dailyRewardCollectClip", 1.0, 4.0},
      {"introGame", 2.0, 8.0},
      {"catBonusSpecial", 1.0, 5.0},
      {"bonus1BG", 8, 16},
      {"bonus2BG", 8, 16},
      {"bonus3BG", 8, 16},
      {"bonus4BG", 8, 16},
      {"bonus5BG", 8, 16},
      {"bonus6BG", 8, 16},
      {"spinLoop", 0.5, 4},
      {"coinLoop", 0.5, 4},
  };
  // Only the clips listed have a length to keep; others are not held to one here.
  for (const auto& c : cases) {
    const auto clip = catalogue().clip(c.name);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_GE(clip->seconds(), c.minSeconds) << c.name;
    // With stops 0.15 s apart, one of the full 0.5 s still sounds when the next three begin, which
    // is why the limit is no higher.
    EXPECT_LE(clip->seconds(), c.maxSeconds) << c.name;
  }
}

TEST(ClipCatalogue, BuildsTheSameClipsEveryTime) {
  // Clips are made on several threads; none may share a noise source.
  const ClipCatalogue again = art::buildClipCatalogue();
  ASSERT_EQ(again.all().size(), catalogue().all().size());
  for (std::size_t i = 0; i < again.all().size(); ++i) {
    // Compared sample for sample with no tolerance: noise drawn from a source shared between
    // threads would depend on their timing and change from build to build.
    EXPECT_EQ(again.all()[i]->samples, catalogue().all()[i]->samples) << again.all()[i]->name;
  }
}

TEST(ClipCatalogue, RefusesANameTwice) {
  ClipCatalogue c;
  c.add({.name = "a", .samples = {0, 0}}, ClipCatalogue::Playback::kOnce);
  // The name alone is the key, so a different way of playing does not make the second clip a new
  // one.
  EXPECT_THROW(c.add({.name = "a", .samples = {0, 0}}, ClipCatalogue::Playback::kLoop), std::logic_error);
}

TEST(Notation, ReadsNotesChordsRestsAndLengthsThatCarryOn) {
  using art::synth::Note;
  // A note is its first step, its length in steps, its MIDI pitch (C4 is 60) and its strength;
  // steps is the length of the whole phrase, rests included.
  struct Case {
    std::string_view text;
    std::vector<Note> notes;
    double steps;
  };
  // A length is 2 until a token sets one, and then carries on. "-/3 Bb3?" rests for steps 0 to 2,
  // then plays pitch 58 from step 3 for the same 3 steps, softly at 0.5, which makes 6 in all. The
  // "!" lifts both notes of a chord to 1.0, yet the G4 after it is back at 0.78. Bars take no
  // time, and in "C-1" the dash is the octave's sign, giving pitch 0.
  const Case cases[] = {
      {"C4", {{0, 2, 60, 0.78}}, 2},
      {"A4/4 B4", {{0, 4, 69, 0.78}, {4, 4, 71, 0.78}}, 8},
      {"C4+E4/1! G4", {{0, 1, 60, 1.0}, {0, 1, 64, 1.0}, {1, 1, 67, 0.78}}, 2},
      {"-/3 Bb3?", {{3, 3, 58, 0.5}}, 6},
      {"F#5/1|G5 | C-1", {{0, 1, 78, 0.78}, {1, 1, 79, 0.78}, {2, 1, 0, 0.78}}, 3},
  };
  for (const auto& c : cases) {
    const auto phrase = art::synth::parseNotes(c.text);
    EXPECT_EQ(phrase.notes, c.notes) << c.text;
    EXPECT_EQ(phrase.steps, c.steps) << c.text;
  }
}

TEST(Notation, NamesTheTokenItCannotRead) {
  // The tokens fail in different ways: H is no note letter, C and C# lack an octave, 0 and x are
  // no lengths, and "C4+" leaves a chord open.
  for (const std::string_view bad : {"H4", "C", "C#", "C4/0", "C4/x", "C4/2.5.1", "C4x", "C4+"}) {
    try {
      // A readable note goes first, so the error has to come from the second token.
      art::synth::parseNotes(std::string("C4 ") + std::string(bad));
      // ADD_FAILURE lets the loop go on to the other tokens, where FAIL would leave the test.
      ADD_FAILURE() << bad << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
  }
}

TEST(Notation, ReadsDrumGridsStepByStep) {
  // Each sign is one step: X strikes at 1.0, x at 0.75, o at 0.45 and a dot rests. Spaces and the
  // bar take no step, so the x in the second group falls on step 6 of 8.
  const auto phrase = art::synth::parseHits("X.xo | ..x.", 64);
  using art::synth::Note;
  const std::vector<Note> expected{{0, 1, 64, 1.0}, {2, 1, 64, 0.75}, {3, 1, 64, 0.45}, {6, 1, 64, 0.75}};
  EXPECT_EQ(phrase.notes, expected);
  EXPECT_EQ(phrase.steps, 8);
  // An unknown sign is refused, as skipping it would shift every later hit.
  EXPECT_THROW(art::synth::parseHits("x.y.", 64), std::invalid_argument);
}

TEST(Render, ANoteRingingPastTheEndOfALoopSoundsAtItsStart) {
  using namespace art::synth;
  // Four beats at 120 a minute last 2.0 s, the length checked below. With no tail and no reverb,
  // nothing but the note itself can add sound.
  Song song{.bpm = 120, .beats = 4, .tailSeconds = 0};
  // The phrase rests for 14 steps before its only note, so sound in the first frames can only be
  // the note's ending carried over from the loop's end.
  song.parts = {{.instrument = pad, .phrase = parseNotes("-/14 C4/2"), .reverbSend = 0}};
  auto energyOfFirst = [](const Mix& mix, std::size_t frames) {
    double e = 0;
    for (std::size_t i = 0; i < frames; ++i) e += mix.left()[i] * mix.left()[i];
    return e;
  };
  const Mix looped = render(song, true, 1);
  const Mix ended = render(song, false, 1);
  ASSERT_EQ(looped.frames(), framesFor(2.0));
  EXPECT_GT(energyOfFirst(looped, 2000), 1.0);  // the pad's release, wrapped round
  // The same song played once has nothing to carry over, so its start must be silent.
  EXPECT_LT(energyOfFirst(ended, 2000), 1e-9);
  const auto& x = looped.left();
  // The wrapped sound also has to meet the loop's last frame smoothly: the jump may be at most 5
  // percent of the highest sample.
  EXPECT_LT(std::abs(x.front() - x.back()), 0.05 * *std::max_element(x.begin(), x.end()));
}

TEST(Oscillator, EveryWaveRunsAtItsFrequencyWithoutDc) {
  using namespace art::synth;
  using Wave = double (*)(Oscillator&, double);
  // Lambdas without captures convert to plain function pointers, so the four waves can share one
  // table and one loop.
  const Wave waves[] = {
      [](Oscillator& o, double hz) { return o.sine(hz); },
      [](Oscillator& o, double hz) { return o.triangle(hz); },
      [](Oscillator& o, double hz) { return o.saw(hz); },
      [](Oscillator& o, double hz) { return o.pulse(hz, 0.3); },
  };
  for (const double hz : {5.5, 220.0, 3000.0}) {  // vibrato, a note, a bright partial
    for (std::size_t w = 0; w < std::size(waves); ++w) {
      Oscillator osc(0.1);
      double previous = waves[w](osc, hz), sum = previous;
      int rising = 0;
      // Two seconds of sound, so 220 Hz should come to 440 periods and 5.5 Hz to 11.
      const std::size_t frames = 2 * kSampleRate;
      for (std::size_t i = 1; i < frames; ++i) {
        const double x = waves[w](osc, hz);
        // Counts the crossings from below zero to zero or above, of which each period has one; the
        // bool adds 0 or 1.
        rising += previous < 0 && x >= 0;
        previous = x;
        sum += x;
      }
      // The tolerance of 1 allows for a period cut off at the start or end of the stretch.
      EXPECT_NEAR(rising, 2 * hz, 1.0) << "wave " << w << " at " << hz << " Hz";
      EXPECT_NEAR(sum / double(frames), 0.0, 0.01) << "wave " << w << " at " << hz << " Hz";
    }
  }
}

TEST(Finish, LimitsPeaksRemovesDcAndFadesAOneShot) {
  using namespace art::synth;
  Mix mix = Mix::ofSeconds(0.5, false);
  Oscillator osc;
  for (std::size_t i = 0; i < mix.frames(); ++i) {
    // Reaches about 4.5 where full scale is 1, so the limiter has to work; the right channel is
    // its mirror image, which turns the offset round as well.
    mix.left()[i] = 0.5 + 4.0 * osc.saw(220);  // far too loud and off centre
    mix.right()[i] = -mix.left()[i];
  }
  const AudioClip clip = finish(mix, "hot", -3.0);
  EXPECT_EQ(clip.name, "hot");
  const auto [low, high] = std::minmax_element(clip.samples.begin(), clip.samples.end());
  EXPECT_LE(*high, 29205);  // -1 dBFS
  EXPECT_GE(*low, -29205);
  // The first value is the left sample of the first frame and the last is the right sample of the
  // final one, so both ends of the fade are touched.
  EXPECT_EQ(clip.samples.front(), 0);
  EXPECT_EQ(clip.samples.back(), 0);
  double mean = 0;
  for (const int s : channel(clip, 0)) mean += s;
  EXPECT_LT(std::abs(mean / double(clip.samples.size() / 2)), 0.03 * 32768);  // the offset alone would be 0.15
}

TEST(Wav, WritesAPcmHeaderAndTheSamplesLittleEndian) {
  TempDir dir;
  // Needed because TempDir only names the folder and writeWav does not create it, as the next test
  // shows.
  std::filesystem::create_directories(dir.path());
  // Three frames with both extremes of the range. 258 is 0x0102, which swapped bytes would turn
  // into 513, and the rate differs from the game's 44100, so the header has to take it from the
  // clip.
  const AudioClip clip{.name = "t", .sampleRate = 22050, .channels = 2, .samples = {1, -1, 32767, -32768, 0, 258}};
  const auto file = dir.path() / "t.wav";
  art::writeWav(clip, file);
  const auto b = readBytes(file);
  // 44 bytes of header and six samples of two bytes.
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 56 - 8 = 48.
  EXPECT_EQ(littleEndian(b, 4, 4), 36u + 12u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(littleEndian(b, 16, 4), 16u);
  EXPECT_EQ(littleEndian(b, 20, 2), 1u);          // PCM
  EXPECT_EQ(littleEndian(b, 22, 2), 2u);          // channels
  EXPECT_EQ(littleEndian(b, 24, 4), 22050u);      // frames per second
  EXPECT_EQ(littleEndian(b, 28, 4), 22050u * 4);  // bytes per second
  EXPECT_EQ(littleEndian(b, 32, 2), 4u);          // bytes per frame
  EXPECT_EQ(littleEndian(b, 34, 2), 16u);         // bits
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(littleEndian(b, 40, 4), 12u);
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    // The cast to 16 bits brings the sign back: 0xFFFF reads as -1.
    EXPECT_EQ(static_cast<std::int16_t>(littleEndian(b, 44 + 2 * i, 2)), clip.samples[i]) << i;
  }
}

TEST(Wav, NamesTheFileItCannotWrite) {
  TempDir dir;
  // The folder in between does not exist, so the file cannot be opened.
  const auto file = dir.path() / "missing-folder" / "x.wav";
  const AudioClip clip{.name = "x", .samples = {0, 0}};
  try {
    art::writeWav(clip, file);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The whole path has to be in the message, not just the file's name.
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
}

TEST(SoundSheet, WritesEveryClipAsAWavInANewFolder) {
  TempDir dir;
  ClipCatalogue sheet;
  sheet.add({.name = "one", .samples = {1, 2, 3, 4}}, ClipCatalogue::Playback::kOnce);
  sheet.add({.name = "two", .samples = {5, 6}}, ClipCatalogue::Playback::kLoop);
  // Two levels that do not exist yet, so the sheet has to create the whole path, unlike writeWav.
  const auto folder = dir.path() / "nested" / "sheet";
  art::writeSoundSheet(sheet, folder);
  // Four samples of two bytes after the 44-byte header; the second clip has two samples and so 4
  // bytes.
  EXPECT_EQ(std::filesystem::file_size(folder / "one.wav"), 44u + 8u);
  EXPECT_EQ(std::filesystem::file_size(folder / "two.wav"), 44u + 4u);
  // Counts the folder's entries, so a file beyond the two clips would fail. Whether a clip plays
  // once or loops makes no difference to its being written.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}
