// The shop's answer that lists the subjects of a material kind, read by the online material browser.
#include "engine/online/material_subjects.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString answer = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto subjects = ReadMaterialSubjects(answer);
  if (subjects) {
    for (int position = 0; position < 3; ++position) (void)FindSubjectByIndex(*subjects, position);
  }
  return 0;
}
