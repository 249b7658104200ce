#pragma once
// Creates the screens once, in their fixed order, and keeps them until
// the program ends; sets the application-wide references to them.
#include <memory>

#include "Services.h"

class TMain;

class ScreenSet {
 public:
  explicit ScreenSet(Services& services);
  ~ScreenSet();
  ScreenSet(const ScreenSet&) = delete;
  ScreenSet& operator=(const ScreenSet&) = delete;

  TMain& main() { return *main_; }

 private:
  std::unique_ptr<TMain> main_;  // the other screens are its children in Qt's ownership
};
