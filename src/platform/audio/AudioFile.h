#pragma once
// Decoding sound files into clips: WAV (PCM, 8 or 16 bit) and Ogg Vorbis.
#include <memory>
#include <string>

class AudioClip;

// nullptr on failure, with `error` set to one line naming the file and the problem.
std::shared_ptr<AudioClip> LoadWavFile(const std::string& path, const std::string& name,
                                       std::string& error);
std::shared_ptr<AudioClip> LoadOggFile(const std::string& path, const std::string& name,
                                       std::string& error);
// WAV from bytes already in memory; `what` names the source in error lines.
std::shared_ptr<AudioClip> DecodeWav(const std::string& bytes, const std::string& name,
                                     const std::string& what, std::string& error);
