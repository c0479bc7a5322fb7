/*
 * Registers the game's own template components through one entry point.
 */
#include "lib/TemplateComponents.h"

#include "guidance/SampleSound.h"
#include "lib/TableViewSettings.h"

void TemplateComponents::Register() {
  TableViewSettings::Register();
  SampleSound::Register();
}
