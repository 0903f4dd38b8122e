#pragma once
// Private to the audio room: the OpenAL device and context that clips and sources are made on.
#include <AL/al.h>
#include <AL/alc.h>

namespace rv::audio {

struct Output {
  ALCdevice* device = nullptr;  // null: silent
  ALCcontext* context = nullptr;
  bool loopback = false;

  Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output();

  bool live() const { return context != nullptr; }
  // Makes this output's context the one OpenAL calls go to; false when silent.
  bool Bind() const;
};

}  // namespace rv::audio
