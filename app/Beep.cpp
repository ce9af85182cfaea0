/*
 * Sounds go to the sink that was set or to the desktop's bell, and the audio setting is asked
 * again at each call.
 */
#include "app/Beep.h"

#include <QApplication>

#include "app/core/ShellSettings.h"

namespace {
// Not owned: the settings must outlive their use here.
const ShellSettings* g_settings = nullptr;
std::function<void()> g_sink;
}  // namespace

void CBeep::SetSettings(const ShellSettings* settings) { g_settings = settings; }

void CBeep::SetSink(std::function<void()> sink) { g_sink = std::move(sink); }

bool CBeep::IsAudioOn() { return g_settings && g_settings->GetAudio() == 1; }

void CBeep::IfAudioOn() {
  if (!IsAudioOn()) return;
  if (g_sink)
    g_sink();
  else
    QApplication::beep();
}
