/*
 * Builds the main menu first, since the other screens take it, or the editor, as their parent, and
 * clears the shared pointers at the end.
 */
#include "Screens.h"

#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

ScreenSet::ScreenSet(Services& services) {
  main_ = std::make_unique<TMain>(services);
  Main = main_.get();
  Texto = new TTexto(services, Main);
  email = new Temail(services, Texto);
  Form4 = new TForm4(services, Main);
  Form5 = new TForm5(services, Main);
  Form6 = new TForm6(services, Main);
  Documentos = new TDocumentos(services, Texto);
  Application::instance()->LoadLook();  // the zoom and colours the user chose last time
}

ScreenSet::~ScreenSet() {
  // Deleting the main window deletes its child screens too, so the pointers below are only
  // cleared, never deleted.
  main_.reset();
  Main = nullptr;
  Texto = nullptr;
  email = nullptr;
  Form4 = nullptr;
  Form5 = nullptr;
  Form6 = nullptr;
  Documentos = nullptr;
}
