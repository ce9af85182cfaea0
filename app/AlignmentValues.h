#pragma once
// What the alignment tool keeps between its dialogs while the main window lives: whether the
// radio being aligned is a portable, the band chosen for it with its index in the band list,
// and the last attenuator reading of the session (none until the attenuator calibration took one).

#include <optional>
#include <string>

class CAlignmentValues {
 public:
  int IsPortableRadio() const { return m_bPortableRadio; }
  void SetPortableRadio(int portable) { m_bPortableRadio = portable; }
  const std::string& GetAlignBand() const { return m_strAlignBand; }
  void SetAlignBand(const std::string& band) { m_strAlignBand = band; }
  int GetAlignBandIndex() const { return m_nAlignBandIndex; }
  void SetAlignBandIndex(int index) { m_nAlignBandIndex = index; }
  std::optional<unsigned char> GetAttenuatorReading() const { return m_nAttenuatorReading; }
  void SetAttenuatorReading(unsigned char reading) { m_nAttenuatorReading = reading; }
  void ClearAttenuatorReading() { m_nAttenuatorReading.reset(); }

 private:
  int m_bPortableRadio = 1;
  std::string m_strAlignBand;
  int m_nAlignBandIndex = 0;
  std::optional<unsigned char> m_nAttenuatorReading;
};
