#pragma once

#include <string>

namespace corvane::pack {

/// Renders an ABC score to Ogg through a MIDI file and the General MIDI soundfont. The sound that
/// rings past the score's end is folded back onto its start, so that the clip loops without a seam.
void RenderTune(const std::string& abcFile, const std::string& oggFile);

/// Renders a SoX recipe to Ogg. Each line of the recipe is one layer, the arguments of SoX's synthesis
/// effects ("synth 0.2 sine 440:880 fade 0 0.2 0.1 gain -6"), optionally led by "at SECONDS" to start it
/// later; the layers are mixed, and a line "master EFFECTS..." shapes the mix. "#" starts a comment.
void RenderSound(const std::string& recipeFile, const std::string& oggFile);

/// Fails unless the audio is neither silent nor clipped; prints its peak and loudness.
void CheckLevels(const std::string& audioFile, const std::string& source);

/// The length of an audio file in seconds (0 when it cannot be read).
double AudioLength(const std::string& audioFile);

/// The length of a MIDI file's music in seconds, to the end of the bar of its last note.
double MidiLength(const std::string& midiFile);

}  // namespace corvane::pack
