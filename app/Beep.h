#pragma once
// The program's sounds: with warnings and critical messages and when an operation's progress
// dialog closes, only while [General] Audio is 1.

#include <functional>

class ShellSettings;

class CBeep {
 public:
  // The settings that decide; without any, the program stays silent.
  static void SetSettings(const ShellSettings* settings);
  // What makes the sound; by default the desktop's bell. Tests count calls instead.
  static void SetSink(std::function<void()> sink);

  static bool IsAudioOn();
  static void IfAudioOn();
};
