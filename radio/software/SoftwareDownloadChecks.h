#pragma once
// The decisions of the radio software download that depend only on the software file and on
// what the radio answered: what its hardware code says of its flash, its build digit, whether
// the file may be sent to it, and where its mode leads. The session steps ask these and do
// what they say; none of them touches the radio.

#include "radio/software/SoftwareImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace software {

// What the radio's hardware code (the first 17 bytes of its reply to the read of 901) tells
// the download: its product type, its flash code (character 10) and whether it has large flash
// (character 2 one of F, G, H, 9, E, A, C, D).
struct RadioSoftwareTarget {
  std::string productType;
  char flashCode = 0;
  bool largeFlash = false;
};
// Nothing for a reply too short to hold the code.
std::optional<RadioSoftwareTarget> TargetOfHardwareCode(const std::uint8_t* reply,
                                                        std::size_t count);

// The build text is the first 15 characters of the radio's reply to the read of 970.
std::string BuildTextOfReply(const std::uint8_t* reply, std::size_t count);
// The hexadecimal digit at character 3 of the build text; 0 when the text is shorter or the
// character is no hexadecimal digit.
int BuildDigit(const std::string& buildText);

// A download type the program cannot send. Asked as soon as the file is loaded, so that such
// a file is refused before any request reaches the radio.
std::optional<std::string> DownloadTypeRefusal(const CSoftwareImage& image);

// What the radio that takes the software is known to be.
struct SoftwareCheckRadio {
  // The radio's own code as read at the start of the download; the open customisation's
  // only when the radio, its software incomplete, could not give it.
  std::string productType;
  char flashCode = 0;
  bool largeFlash = false;
  bool softwareIncomplete = false;  // the radio could not give its code: its flash is not checked
  int buildDigit = 0;
};

// The outcome of the checks made before the confirmation: go on to it, ask a Yes/No question
// whose Yes goes on to it, or refuse with a critical message and end the operation.
struct SoftwareCheckResult {
  enum class Verdict { Confirm, Ask, Refuse };
  Verdict verdict = Verdict::Confirm;
  std::string text;
};

// Flash, build standard and product, in that order. A flash question's Yes skips the rest.
SoftwareCheckResult CheckSoftwareForRadio(const CSoftwareImage& image,
                                          const SoftwareCheckRadio& radio);

// The step that follows the radio's mode before the image is sent: 52 normal (enter
// engineering mode), 53 engineering or data download (prepare download), 54 code download
// (send at once); nothing for a mode the program does not know.
std::optional<int> StepForRadioMode(int mode);

}  // namespace software
