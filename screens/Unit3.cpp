#include "Unit3.h"

Temail* email = nullptr;

Temail::Temail(Services& services, QWidget* parent)
    : Screen(parent, QString::fromUtf8("Enviar e-mail"), TitleButtons::MinimizeMaximize) {
  (void)services;
  setObjectName("email");
}
