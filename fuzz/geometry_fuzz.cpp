// Any page of the three notebooks with arbitrary field texts: Solve either
// reports an outcome or stops with a conversion or floating-point error; it
// never crashes, and every result it writes reads back as a number.
#include <cstdlib>

#include "fuzz/fuzzinput.h"
#include "geometry/areapages.h"
#include "geometry/solver.h"
#include "geometry/surfacepages.h"
#include "geometry/volumepages.h"
#include "platform/textnum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto in = tvx::fuzz::splitInput(data, size, 3);
  const tvx::SolverNotebook* books[] = {&tvx::areaNotebook(), &tvx::volumeNotebook(),
                                             &tvx::surfaceNotebook()};
  const auto& nb = *books[in.choice(0) % 3];
  const auto& page = nb.pages[in.choice(1) % nb.pages.size()];
  int variant = 1;
  if (page.typeSwitch) variant = 1 + in.choice(2) % page.typeSwitch->items.size();
  std::vector<std::string> texts;
  for (size_t i = 0; i < page.fields.size(); ++i) texts.push_back(in.text(i + 1).substr(0, 40));
  const std::vector<std::string> before = texts;
  tvx::VectorFields fields(texts);
  try {
    tvx::solvePage(nb, page, variant, fields, in.text(0).substr(0, 8));
  } catch (const tvx::ConvertError&) {
  } catch (const tvx::FloatError&) {
  }
  for (size_t i = 0; i < before.size(); ++i) {
    const std::string& now = fields.texts()[i];
    if (now != before[i] && !now.empty() && !tvx::tryTextToExt(now)) std::abort();
  }
  return 0;
}
