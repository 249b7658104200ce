/*
 * Builds a throwaway prompt library on disk and makes the process live inside it for as long as
 * the object exists. The constructor fills the tree from a table plus the per-character and edit
 * prompts, then saves the working folder and the environment variables it is about to replace. The
 * destructor puts both back before it deletes the tree. Because working folder and environment
 * belong to the whole process, two of these objects must not overlap unless the later one is
 * destroyed first.
 */
#include "AudioTree.h"

#include <QByteArray>
#include <QtGlobal>
#include <fstream>
#include <random>
#include <vector>

#include "CharPrompts.h"
#include "EditSpeech.h"

namespace fs = std::filesystem;

namespace {
// Folder names under Audio/Comandos, each with the prompt files created empty in it. Code that
// opens a prompt by a new name needs that name here, or the fake device refuses to open it.
const std::vector<std::pair<std::string, std::vector<std::string>>> kPrompts = {
    {"Main", {"Bom Dia.mp3", "Boa Tarde.mp3", "Boa Noite.mp3", "Bem-vindo ao Vozinda.mp3", "Opcoes.mp3",
              "Editor de Texto.mp3", "Calculadora.mp3", "Sobre.mp3", "Repetir.mp3", "Fechar.mp3", "erro.wav"}},
    {"Texto", {"Editor de Texto.mp3", "Arquivo.mp3", "Editar.mp3", "Soletrar.mp3", "Email.mp3", "Repetir.mp3",
               "Novo.mp3", "Copiar.mp3", "Colar.mp3", "Recortar.mp3", "erro.mp3", "Eco de Palavras Ligado.mp3",
               "Eco de Palavras Desligado.mp3", "Abrir.mp3", "Salvar.mp3", "Documento nao salvo.mp3",
               "Caracteres trocados.mp3", "Texto nao guardado.mp3", "Texto guardado ilegivel.mp3",
               // the e-mail address screen's answers
               "Endereco invalido.mp3", "Programa de e-mail nao encontrado.mp3", "Texto copiado cole na mensagem.mp3",
               "Abrindo programa de email.mp3"}},
    {"Calculadora", {"Calculadora.mp3", "Limpar.mp3", "Copiar.mp3", "Colar.mp3", "Repetir.mp3", "Fechar.mp3",
                     "Operacao Desconhecida.mp3", "Divisao por Zero.mp3", "Caracteres Invalidos.mp3", "erro.mp3"}},
    {"Sobre", {"Sobre este software.mp3", "Sobre.mp3", "Fechar.mp3", "erro.mp3"}},
    {"Ajuda", {"help_file.mp3", "silencio.wav"}},
    {"Voz", {"Mais rapido.mp3", "Mais devagar.mp3", "Volume maior.mp3", "Volume menor.mp3", "Limite.mp3",
             "Inicio da lista.mp3", "erro.wav", "Tamanho 75 por cento.mp3", "Tamanho 100 por cento.mp3", "Tamanho 125 por cento.mp3",
             "Tamanho 150 por cento.mp3", "Tamanho 200 por cento.mp3", "Tamanho 250 por cento.mp3",
             "Tamanho 300 por cento.mp3", "Amarelo sobre preto.mp3", "Branco sobre preto.mp3",
             "Preto sobre branco.mp3", "Preto sobre amarelo.mp3", "Preferencias nao guardadas.mp3",
             "Preferencias nao lidas.mp3", "Ajuda de teclado ligada.mp3", "Ajuda de teclado desligada.mp3"}},
    {"Documentos", {"Documentos.mp3", "Nenhum documento.mp3", "Fechar.mp3", "erro.mp3"}},
};
}  // namespace

AudioTree::AudioTree() {
  std::random_device seed;
  // The random suffix keeps runs going on at the same time from sharing, and deleting, one
  // another's folder.
  root_ = fs::temp_directory_path() / ("vozinda-test-" + std::to_string(seed()));
  for (const auto& [folder, names] : kPrompts) {
    // The folder has to exist before Add, since an ofstream creates files but not directories.
    fs::create_directories(root_ / "Audio" / "Comandos" / folder);
    for (const auto& name : names) Add(folder, name);
  }
  for (const char* folder : {"Texto", "Calculadora"}) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end. Should two codes give the same name, the second Add only rewrites an empty file.
    for (int code = 0; code < 256; ++code) Add(folder, CharPromptName(static_cast<std::uint8_t>(code)));
    // What the fields say of an edit.
    for (const char* name : {editspeech::kEndOfText, editspeech::kStartOfText, editspeech::kBlank,
                             editspeech::kSelected, editspeech::kUnselected, editspeech::kSelectionDeleted,
                             editspeech::kUndone, editspeech::kNothingToUndo, editspeech::kCapsLockOn,
                             editspeech::kCapsLockOff})
      Add(folder, name);
  }
  Add("Sobre", "sobre.txt", "Vozinda\r\n");
  // Saved before the move, as the destructor has to leave the tree for this folder.
  previous_ = fs::current_path();
  fs::current_path(root_);
  for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
    // A variable that was not set is kept as nullopt, distinct from one set to an empty string, so
    // that the destructor can unset the former and restore the latter.
    previousEnvironment_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                                ? std::optional<std::string>(qgetenv(name).toStdString())
                                                : std::nullopt);
  }
  for (const auto& [name, folder] : {std::pair{"HOME", "home"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"}}) {
    fs::create_directories(root_ / folder);
    qputenv(name, QByteArray::fromStdString((root_ / folder).string()));
  }
}

AudioTree::~AudioTree() {
  for (const auto& [name, value] : previousEnvironment_) {
    if (value)
      qputenv(name.c_str(), QByteArray::fromStdString(*value));
    else
      qunsetenv(name.c_str());
  }
  // The error_code overloads report a failure instead of throwing filesystem_error, which would
  // end the program if it left a destructor. The working folder changes first so that the process
  // is not standing in the folder being removed.
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(root_, ignored);
}

fs::path AudioTree::PathOf(const std::string& folder, const std::string& name) const {
  return root_ / "Audio" / "Comandos" / folder / name;
}

void AudioTree::Add(const std::string& folder, const std::string& name, const std::string& content) {
  // Opening truncates, so adding a name again replaces its content. Binary mode keeps the "\r\n"
  // of sobre.txt as written on any platform.
  std::ofstream(PathOf(folder, name), std::ios::binary) << content;
}

void AudioTree::Remove(const std::string& folder, const std::string& name) { fs::remove(PathOf(folder, name)); }
