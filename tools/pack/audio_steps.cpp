/*
 * Turns tune scores and sound recipes into Ogg files by running outside programs, and measures the
 * results. Both renderers work in a scratch folder next to the output, write the Ogg under a
 * temporary name, rename it, and end by checking its levels. A tune also needs its exact musical
 * length, which is read from the MIDI file and used as the cut point for the loop. Mistakes are
 * thrown as SourceError with the source's name in front, and with the line where it is known.
 */
#include "audio_steps.h"

#include "process.h"
#include "source_json.h"

#include <sndfile.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace corvane::pack {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kRate = 44100;
constexpr double kSilentDb = -40;     // a peak below this is taken for silence
constexpr double kClippedDb = -0.01;  // a peak at full scale is taken for clipping

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(fmt::format("{}: cannot be read", path));
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// A scratch folder beside the output, removed when done.
struct Scratch {
  fs::path dir;
  explicit Scratch(const std::string& out) : dir(out + ".work") {
    // A folder left behind by an interrupted run is cleared first, so no stale intermediate can
    // pass for a new one.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Scratch() {
    // The overload with an error code does not throw on a failed removal, which matters because
    // this destructor also runs while a SourceError is unwinding.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string operator/(const std::string& name) const { return (dir / name).string(); }
};

// Runs a command and turns failure into a SourceError. Output that mentions "clipped" counts as
// failure even with exit status 0, because SoX only warns about clipping. A line of 0 means that
// no single source line is to blame, and the message then names the file alone.
void MustRun(const std::vector<std::string>& command, const std::string& source, int line = 0) {
  ProcessResult r = Run(command);
  std::string place = line > 0 ? fmt::format("{}:{}", source, line) : source;
  if (r.status == -1) throw SourceError(fmt::format("{}: cannot run {}", place, command.front()));
  if (r.status != 0 || r.output.find("clipped") != std::string::npos)
    throw SourceError(fmt::format("{}: {} failed: {}", place, command.front(), r.output));
}

// Reads MIDI's variable-length number: seven bits a byte, highest first, with the top bit set on
// every byte but the last. The bytes 0x81 0x48 give (1 << 7) | 72 = 200. It moves "at" past what
// it read and stops after four bytes or at the end of the data.
std::uint32_t VarLength(const std::string& d, std::size_t& at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4 && at < d.size(); ++i) {
    auto b = static_cast<unsigned char>(d[at++]);
    v = (v << 7) | (b & 0x7F);
    if (!(b & 0x80)) break;
  }
  return v;
}

// Reads n bytes as a big-endian number. The checked d.at throws when the file ends too early.
std::uint32_t Big(const std::string& d, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(d.at(at + i));
  return v;
}

}  // namespace

// Makes one pass over all tracks to collect tempo changes, the bar length and the last note-off,
// all in ticks, and only then converts to seconds. The conversion has to wait because a tempo
// change in one track applies to the notes of the others.
double MidiLength(const std::string& midiFile) {
  std::string d = ReadAll(midiFile);
  if (d.size() < 14 || d.compare(0, 4, "MThd") != 0) throw SourceError(midiFile + ": not a MIDI file");
  std::uint32_t tracks = Big(d, 10, 2), division = Big(d, 12, 2);
  // A set top bit means the division counts time-code frames, not ticks a quarter, and zero would
  // be divided by below.
  if (division & 0x8000 || division == 0) throw SourceError(midiFile + ": unsupported time division");
  // MIDI's default of 120 quarters a minute sits at tick 0, so a tempo event at tick 0 replaces it
  // and there is always an entry to start from.
  std::map<std::uint64_t, std::uint32_t> tempo{{0, 500000}};  // microseconds a quarter, by tick
  std::uint64_t lastNoteOff = 0, barTicks = 4 * division;
  std::size_t at = 8 + Big(d, 4, 4);
  for (std::uint32_t t = 0; t < tracks && at + 8 <= d.size(); ++t) {
    std::size_t length = Big(d, at + 4, 4), p = at + 8, stop = std::min(d.size(), p + length);
    std::uint64_t tick = 0;
    // A channel event may leave out its status byte when it equals the previous one, so the last
    // one seen is kept here.
    unsigned char running = 0;
    while (p < stop) {
      tick += VarLength(d, p);
      auto status = static_cast<unsigned char>(d.at(p));
      if (status == 0xFF) {
        auto type = static_cast<unsigned char>(d.at(p + 1));
        p += 2;
        std::uint32_t n = VarLength(d, p);
        if (type == 0x51 && n == 3) tempo[tick] = Big(d, p, 3);
        // The second byte is the denominator as a power of two. For 6/8 at 480 ticks a quarter
        // this gives 6 * 4 * 480 >> 3 = 1440 ticks. Signatures after tick 0 do not change the bar
        // length.
        if (type == 0x58 && n >= 2 && tick == 0)
          barTicks = static_cast<std::uint64_t>(Big(d, p, 1)) * 4 * division >> Big(d, p + 1, 1);
        p += n;
      } else if (status == 0xF0 || status == 0xF7) {
        ++p;
        p += VarLength(d, p);
      } else {
        if (status & 0x80) {
          running = status;
          ++p;
        }
        int kind = running >> 4;
        // A note-on with velocity 0 is a note-off by MIDI convention; p stands on the note number
        // here, so p + 1 is the velocity.
        bool noteOff = kind == 0x8 || (kind == 0x9 && p + 1 < d.size() && d[p + 1] == 0);
        if (noteOff) lastNoteOff = std::max(lastNoteOff, tick);
        // Program change and channel pressure carry one data byte, the other channel messages two.
        p += (kind == 0xC || kind == 0xD) ? 1 : 2;
      }
    }
    // The next track is found from the declared length, wherever the event loop stopped.
    at = at + 8 + length;
  }
  // The music ends with the bar of its last note; the end-of-track marks come a few ticks later.
  if (barTicks == 0) barTicks = 4 * division;
  // Rounds up to a whole bar: with bars of 1920 ticks, a last note-off at 1900 or at 1920 both end
  // at 1920.
  const std::uint64_t end = (lastNoteOff + barTicks - 1) / barTicks * barTicks;
  double seconds = 0;
  // Adds up the stretches between tempo changes, the last one cut at the end. At 480 ticks a
  // quarter and the default tempo, 1920 ticks are 4 quarters of 0.5 s, so 2 s.
  for (auto it = tempo.begin(); it != tempo.end() && it->first < end; ++it) {
    auto next = std::next(it);
    std::uint64_t until = next == tempo.end() ? end : std::min<std::uint64_t>(end, next->first);
    seconds += static_cast<double>(until - it->first) / division * it->second / 1e6;
  }
  return seconds;
}

double AudioLength(const std::string& audioFile) {
  SF_INFO info{};
  SNDFILE* file = sf_open(audioFile.c_str(), SFM_READ, &info);
  if (!file) return 0;
  sf_close(file);
  return info.samplerate > 0 ? static_cast<double>(info.frames) / info.samplerate : 0;
}

// SoX prints its statistics as text, so the peak and RMS are picked out by their labels; the first
// number after a label is the overall figure, before those of the single channels.
void CheckLevels(const std::string& audioFile, const std::string& source) {
  ProcessResult r = Run({"sox", "-R", audioFile, "-n", "stats"});
  if (r.status != 0) throw SourceError(fmt::format("{}: sox stats failed: {}", source, r.output));
  std::smatch peak, rms;
  static const std::regex kPeak(R"(Pk lev dB\s+(-?[0-9.]+|-inf))"), kRms(R"(RMS lev dB\s+(-?[0-9.]+|-inf))");
  if (!std::regex_search(r.output, peak, kPeak) || !std::regex_search(r.output, rms, kRms))
    throw SourceError(fmt::format("{}: cannot read the levels: {}", source, r.output));
  // Complete digital silence is printed as "-inf"; -1000 puts it below the silence limit.
  double peakDb = peak[1] == "-inf" ? -1000 : std::stod(peak[1]);
  if (peakDb < kSilentDb)
    throw SourceError(fmt::format("{}: the sound is silent (peak {} dB)", source, peakDb));
  if (peakDb > kClippedDb)
    throw SourceError(fmt::format("{}: the sound is clipped (peak {} dB)", source, peakDb));
  fmt::print("{}: {:.2f} s, peak {:.1f} dB, RMS {} dB\n", source, AudioLength(audioFile), peakDb,
             rms[1].str());
}

// Goes from score to MIDI, to a WAV, to a body and a tail cut at the musical length, to their mix,
// to Ogg.
void RenderTune(const std::string& abcFile, const std::string& oggFile) {
  Scratch work(oggFile);
  const std::string midi = work / "tune.mid", wav = work / "tune.wav";
  ProcessResult r = Run({"abc2midi", abcFile, "-o", midi});
  // abc2midi reports mistakes as "Error in line-char L-C : text" and exits 0 all the same.
  static const std::regex kMessage(R"((Error|Warning) in line-char (\d+)-(\d+) : ([^\n]*))");
  // Messages are gathered over the whole output, so that an author sees all the mistakes of a
  // score at once, while plain warnings are printed and let through.
  std::string errors;
  for (std::sregex_iterator it(r.output.begin(), r.output.end(), kMessage), end; it != end; ++it) {
    std::string line = fmt::format("{}:{}:{}: {}", abcFile, (*it)[2].str(), (*it)[3].str(), (*it)[4].str());
    // A bar or a voice of the wrong length throws the loop out of time: a mistake, not a remark.
    const std::string text = (*it)[4].str();
    bool timing = text.find("time units while the time signature has") != std::string::npos ||
                  text.find("quarter notes long not") != std::string::npos;
    if ((*it)[1] == "Error" || timing)
      errors += line + "\n";
    else
      fmt::print(stderr, "{} (warning)\n", line);
  }
  if (r.status != 0 || !errors.empty() || !fs::exists(midi))
    throw SourceError(errors.empty() ? fmt::format("{}: abc2midi failed: {}", abcFile, r.output) : errors);

  const double length = MidiLength(midi);
  if (length < 0.5)
    throw SourceError(fmt::format("{}: the tune is too short to loop ({} s)", abcFile, length));
  MustRun({"fluidsynth", "-ni", "-q", "-g", "0.7", "-r", std::to_string(kRate), "-O", "float", "-T", "wav",
           "-F", wav, kSoundfont, midi},
          abcFile);

  // Whatever rings past the end (release, reverb) is mixed into the start, where a loop hears it.
  const std::string body = work / "body.wav", tail = work / "tail.wav", looped = work / "looped.wav";
  // One string serves for all the cuts, so body and tail meet at the same point and the clip ends
  // there too.
  const std::string cut = fmt::format("{:.6f}", length);
  MustRun({"sox", "-R", wav, body, "trim", "0", cut}, abcFile);
  if (AudioLength(wav) > length + 0.01) {
    MustRun({"sox", "-R", wav, tail, "trim", cut}, abcFile);
    // Without "-v 1" for each input SoX would scale them down by their number when mixing, and the
    // body would lose level wherever a tail exists.
    MustRun({"sox", "-R", "-m", "-v", "1", body, "-v", "1", tail, "-e", "floating-point", "-b", "32", looped},
            abcFile);
  } else {
    fs::copy_file(body, looped);
  }
  // The mix is as long as its longer input, so a tail that outlasts the tune is cut back to the
  // loop's length here. The peak is brought to -1.5 dB. The temporary name keeps the .ogg ending
  // because SoX chooses the format by it.
  MustRun({"sox", "-R", looped, "-C", "5", oggFile + ".tmp.ogg", "gain", "-n", "-1.5", "trim", "0", cut},
          abcFile);
  fs::rename(oggFile + ".tmp.ogg", oggFile);
  CheckLevels(oggFile, abcFile);
}

// Renders each recipe line to its own WAV as it is read, then mixes the layers and applies the
// master effects while encoding.
void RenderSound(const std::string& recipeFile, const std::string& oggFile) {
  std::istringstream recipe(ReadAll(recipeFile));
  Scratch work(oggFile);
  std::vector<std::string> layers, master;
  int masterLine = 0;
  std::string text;
  for (int lineNumber = 1; std::getline(recipe, text); ++lineNumber) {
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    if (args.empty()) continue;
    if (args[0] == "master") {
      // A later "master" line replaces an earlier one, and its place in the recipe does not matter
      // because it is applied last.
      master.assign(args.begin() + 1, args.end());
      masterLine = lineNumber;
      continue;
    }
    double at = 0;
    if (args[0] == "at") {
      try {
        // A missing or unreadable time becomes -1, so the range check below reports it together
        // with times out of range. Passing that check also proves that there are two words to
        // erase.
        at = args.size() > 1 ? std::stod(args[1]) : -1;
      } catch (const std::exception&) {
        at = -1;
      }
      if (at < 0 || at > 60)
        throw SourceError(fmt::format("{}:{}: \"at\" needs a time in seconds", recipeFile, lineNumber));
      args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args[0] != "synth")
      throw SourceError(fmt::format("{}:{}: a layer starts with \"synth\" (or \"at SECONDS synth\")",
                                    recipeFile, lineNumber));
    std::string layer = work / fmt::format("layer{}.wav", layers.size());
    // SoX expects the output's format and name before the effects, so the recipe's words come
    // last. "-R" makes its random numbers repeatable, so noise comes out the same in each build.
    std::vector<std::string> command{"sox", "-R", "-n", "-r", std::to_string(kRate),
                                     "-c",  "1",  "-b", "16", layer};
    command.insert(command.end(), args.begin(), args.end());
    // The silence is put in front after the layer's own effects, so fades still count from the
    // start of the sound: "at 0.25" appends "pad 0.2500".
    if (at > 0) command.insert(command.end(), {"pad", fmt::format("{:.4f}", at)});
    MustRun(command, recipeFile, lineNumber);
    layers.push_back(layer);
  }
  if (layers.empty()) throw SourceError(fmt::format("{}:1: the recipe has no layers", recipeFile));
  std::string mixed = layers.front();
  if (layers.size() > 1) {
    mixed = work / "mixed.wav";
    std::vector<std::string> command{"sox", "-R", "-m"};
    for (const auto& layer : layers) command.insert(command.end(), {"-v", "1", layer});
    command.insert(command.end(), {"-e", "floating-point", "-b", "32", mixed});
    MustRun(command, recipeFile);
  }
  std::vector<std::string> command{"sox", "-R", mixed, "-C", "5", oggFile + ".tmp.ogg"};
  command.insert(command.end(), master.begin(), master.end());
  MustRun(command, recipeFile, masterLine);
  fs::rename(oggFile + ".tmp.ogg", oggFile);
  CheckLevels(oggFile, recipeFile);
}

}  // namespace corvane::pack
