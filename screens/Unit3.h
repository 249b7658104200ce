#pragma once
// The silent e-mail address screen opened from the editor.
#include "Screen.h"

class Temail : public Screen {
  Q_OBJECT
 public:
  Temail(Services& services, QWidget* parent);
};

extern Temail* email;
