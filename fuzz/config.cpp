// config.txt: any bytes either give fourteen numbers, kept as read with the file untouched,
// or the defaults with one box and the file rewritten whole. Whatever was read, the action
// tests never index outside the key state, and what is written reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/host_offscreen.h"
#include "ui/input.h"

namespace {

const std::string kDefaultFile = "208 203 205 200 28 1 42\n1 2 4 8 16 32 64\n";

std::string configPath;

bool SameBindings(const KeyBindings& a, const KeyBindings& b) {
  return a.keyboardRow == b.keyboardRow && a.padRow == b.padRow;
}

// Every action against every key held (a code that is no key is never held), then against
// every pad bit held.
void PressEverything(const KeyBindings& bindings) {
  InputSnapshot snapshot = InitialInputSnapshot();
  snapshot.bindings = &bindings;
  snapshot.keys.fill(1);
  snapshot.prevKeys.fill(0);
  for (int a = 0; a < kActionCount; ++a) {
    Action action = static_cast<Action>(a);
    int32_t code = bindings.keyboardRow[a];
    FUZZ_CHECK(ActionHeld(snapshot, action) == (code >= 0 && code < kKeyCount));
    FUZZ_CHECK(ActionPressed(snapshot, action) == ActionHeld(snapshot, action));
  }
  snapshot.pad = 0xFFFFFFFFu;
  snapshot.prevPad = 0;
  for (int a = 0; a < kActionCount; ++a) {
    Action action = static_cast<Action>(a);
    FUZZ_CHECK(ActionHeld(snapshot, action) == (bindings.padRow[a] != 0));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzOpenPlatform();
  configPath = FuzzTempPath("config.txt");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string original(reinterpret_cast<const char*>(data), size);
  FuzzWriteFile(configPath, data, size);
  OffscreenClearBoxes();

  InputSnapshot snapshot = InitialInputSnapshot();
  KeyBindings defaults;
  SetDefaultKeyBindings(snapshot, defaults);
  KeyBindings bindings = defaults;
  LoadKeyBindings(bindings, configPath.c_str());

  if (OffscreenBoxes().empty()) {
    FUZZ_CHECK(FuzzReadFile(configPath) == original);
  } else {
    FUZZ_CHECK(OffscreenBoxes().size() == 1);
    FUZZ_CHECK(SameBindings(bindings, defaults));
    FUZZ_CHECK(FuzzReadFile(configPath) == kDefaultFile);
  }
  PressEverything(bindings);

  OffscreenClearBoxes();
  FUZZ_CHECK(SaveKeyBindings(bindings, configPath.c_str()) == 0);
  KeyBindings again = defaults;
  LoadKeyBindings(again, configPath.c_str());
  FUZZ_CHECK(OffscreenBoxes().empty());
  FUZZ_CHECK(SameBindings(again, bindings));
  return 0;
}
