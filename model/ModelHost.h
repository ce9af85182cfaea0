#pragma once
// The one way in which the model reaches anything outside itself: the main window, its active
// document and the user. The application installs its implementation at start-up; tests install
// a fake. Operations are added here as the model needs them.

class ModelHost {
 public:
  virtual ~ModelHost() = default;

  // The main frame's Unicode-text state. The file loaders set it; changing the text of a
  // parameter that keeps a 16-bit copy moves it from 1 to 2.
  virtual int GetUnicodeState() const = 0;
  virtual void SetUnicodeState(int state) = 0;

  // The installed host, or nullptr while none is (then the model touches nothing outside).
  static ModelHost* Current();
  // Installs `host` (nullptr removes it). The caller keeps ownership.
  static void Install(ModelHost* host);
};
