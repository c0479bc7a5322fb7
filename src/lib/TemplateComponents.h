#pragma once
// The game's own components that layout templates may carry ("tableView",
// "sampleSound"). Registered before the first template is read.
class TemplateComponents {
 public:
  static void Register();
};
