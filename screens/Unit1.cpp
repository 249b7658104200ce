/*
 * Builds the main menu window and turns keys and clicks into the same few actions: opening another
 * screen, repeating the menu or closing. Each activation first writes the greeting for the hour
 * into a label and then plays the recordings, choosing the greeting's recording from that label.
 * The other screens are reached through shared pointers that ScreenSet fills in after this window
 * is built, so no option may be triggered before then.
 */
#include "Unit1.h"

#include <QGroupBox>

#include "Cp1252.h"
#include "Greeting.h"
#include "Unit2.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

// Does not own the window: ScreenSet sets it, and clears it once the window is destroyed.
TMain* Main = nullptr;

namespace {
const FontSpec kTitleFont{"Arial Black", 96, true};
const FontSpec kOptionsFont{"Arial", 43};
const FontSpec kCreditsFont{"Arial Black", 37, true};
}  // namespace

// The initialisers follow the order of the members in the class; prompts_ must stay declared
// before speech_, which is given it here.
TMain::TMain(Services& services)
    : Screen(nullptr, QString::fromUtf8("VOZINDA - Versão 1.0"), TitleButtons::SystemMenuOnly),
      MediaPlayer1(services.media),
      HourNow(LocalHourNow),
      prompts_(PromptSettings::Main, services.pump, services.speech),
      speech_(services.synthesizer, prompts_, services.pump) {
  setObjectName("Main");
  setAccessibleName("Menu principal");
  SetPromptPlayer(prompts_, MediaPlayer1, speech_);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  QWidget* client = Client();
  Label1 = AddLabel(client, "Label1", {32, 24, 913, 136}, "VOZINDA - V 1.0", kTitleFont);
  GroupBox1 = AddGroupBox(client, "GroupBox1", {8, 160, 593, 545}, QString::fromUtf8("Opções"), kOptionsFont);
  Label2 = AddLabel(GroupBox1, "Label2", {24, 56, 357, 49}, "T - Editor de Texto", kOptionsFont);
  Label3 = AddLabel(GroupBox1, "Label3", {24, 140, 300, 49}, "C - Calculadora", kOptionsFont);
  Label4 = AddLabel(GroupBox1, "Label4", {24, 225, 178, 49}, "A - Ajuda", kOptionsFont);
  Sobre = AddLabel(GroupBox1, "Sobre", {24, 310, 450, 49}, "S - Sobre este software", kOptionsFont);
  Label11 = AddLabel(GroupBox1, "Label11", {24, 395, 208, 49}, "R - Repetir", kOptionsFont);
  Label6 = AddLabel(GroupBox1, "Label6", {24, 480, 198, 49}, "F - Fechar", kOptionsFont);
  GroupBox2 = AddGroupBox(client, "GroupBox2", {616, 168, 385, 273}, "Bem-vindo", kOptionsFont);
  // Empty until SetGreeting fills it on activation.
  Label7 = AddLabel(GroupBox2, "Label7", {63, 128, 130, 49}, "", kOptionsFont);
  Label9 = AddLabel(client, "Label9", {624, 473, 379, 52}, "Desenvolvido por:", kCreditsFont);
  Label8 = AddLabel(client, "Label8", {626, 560, 364, 52}, QString::fromUtf8(VOZINDA_CREDIT_GROUP), kCreditsFont);
  Label10 = AddLabel(client, "Label10", {740, 624, 120, 52}, QString::fromUtf8(VOZINDA_CREDIT_INSTITUTION),
                     kCreditsFont);

  // Each description names the key that FormKeyPress takes for the same option, so a change of key
  // must be made in both places and in the label's text.
  Label2->setAccessibleDescription("Tecle T ou clique para abrir o editor de texto");
  Label3->setAccessibleDescription("Tecle C ou clique para abrir a calculadora");
  Label4->setAccessibleDescription("Tecle A ou clique para ouvir a ajuda");
  Sobre->setAccessibleDescription("Tecle S ou clique para saber sobre o Vozinda");
  Label11->setAccessibleDescription(QString::fromUtf8("Tecle R ou clique para ouvir as opções de novo"));
  Label6->setAccessibleDescription("Tecle F ou clique para fechar o Vozinda");

  Label2->onClick = [this] { Label2Click(); };
  Label11->onClick = [this] { Label11Click(); };
  Label3->onClick = [this] { Label3Click(); };
  Label4->onClick = [this] { Label4Click(); };
  Sobre->onClick = [this] { SobreClick(); };
  Label6->onClick = [this] { Label6Click(); };
  FormCreate();
}

void TMain::FormCreate() { screenSaverFilter_ = std::make_unique<ScreenSaverFilter>(); }

void TMain::FormActivate() {
  // The greeting has to be set first, because AnnounceMainMenu reads it back from the label.
  SetGreeting();
  AnnounceMainMenu();
}

void TMain::FormKeyPress(std::uint8_t& key) {
  switch (key) {
    case 'r': case 'R': AnnounceMainMenu(); break;
    case 't': case 'T': Texto->ShowModal(); break;
    case 'c': case 'C': Form4->ShowModal(); break;
    case 'a': case 'A': Form6->ShowModal(); break;
    case 's': case 'S': Form5->ShowModal(); break;
    case 'f': case 'F':
      prompts_.PlayPrompt("Fechar.mp3", MediaPlayer1);
      Close();  // the end is asked now: what is pressed while the goodbye plays is ignored
      prompts_.WaitUntilSilent(MediaPlayer1);  // the user hears the whole goodbye
      break;
    // Any other key is answered with the error sound, so no key press passes in silence.
    default: prompts_.PlayPrompt("erro.wav", MediaPlayer1); break;
  }
}

void TMain::Label2Click() { Texto->ShowModal(); }
void TMain::Label11Click() { AnnounceMainMenu(); }
void TMain::Label3Click() { Form4->ShowModal(); }
void TMain::Label4Click() { Form6->ShowModal(); }
void TMain::SobreClick() { Form5->ShowModal(); }
// Unlike the F key, a click closes at once, with no goodbye played or waited for here.
void TMain::Label6Click() { Close(); }

void TMain::SetGreeting() {
  Label7->setText(QString::fromUtf8(GreetingForHour(HourNow()).c_str()));
  Label7->setAccessibleName(Label7->text());
  // The label was created with an empty text and a fixed size; this fits it to the greeting.
  Label7->adjustSize();
}

void TMain::AnnounceMainMenu() {
  // The label's text comes out of Qt as UTF-8 and is converted to Windows-1252 before the lookup.
  const std::string greeting = cp1252::fromUtf8(Label7->text().toStdString());
  // The recording follows the text shown, not a new look at the clock, so what is heard matches
  // the label even if the hour has changed since. Repeating the menu therefore keeps the greeting
  // of the last activation.
  prompts_.PlayPrompt(GreetingPromptFor(greeting), MediaPlayer1);
  prompts_.PlayPrompts({"Bem-vindo ao Vozinda.mp3", "Opcoes.mp3", "Editor de Texto.mp3", "Calculadora.mp3",
                        "Sobre.mp3", "Repetir.mp3", "Fechar.mp3"},
                       MediaPlayer1);
}
